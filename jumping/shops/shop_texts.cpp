// The shops' unlock, achievement and accessory texts, in English and in Chinese.
#include <jumping/shops/shop_texts.h>
#include <platform/services/system_language.h>

#include <array>

namespace jumping {

namespace {

// Builds each sentence by setting a number between a "before" and an "after" fragment, picked by
// statistic and by language. Both tables are indexed with the numeric value of BearGotWayType, so
// their rows have to keep that enum's order. The public text functions all go through worded(),
// which asks for the system language again at each call and keeps no state of its own.
struct Wording {
    const char* englishBefore;
    const char* englishAfter;
    const char* chineseBefore;
    const char* chineseAfter;
};

// By BearGotWayType, PLAY_TIMES first.
constexpr std::array<Wording, 9> kConditions = {{
    {"You have to play the game ", " times.", "您需要玩这个游戏", "次才能解锁"},
    {"You have to get up to ", " scores.", "您需要在游戏中达到最高", "分才能解锁"},
    {"You have to pass ", " levels.", "您需要关卡模式下总共通过", "关才能解锁"},
    {"You have to complete ", " perfect jumps.", "您需要完成完美对齐跳跃", "次才能解锁"},
    {"You have to complete ", " normal jumps.", "您需要完成普通跳跃", "次才能解锁"},
    {"You have to play the game continuously for ", " days.", "您需要连续玩这个游戏", "天才能解锁"},
    {"You have to click Save Me button ", " times", "您需要点击看视频获救按钮", "次才能解锁"},
    {"You need to unlock ", " characters.", "您需要先解锁", "个角色才能解锁它"},
    {"You need a total of ", " scores.", "您需要累计获得总共", "分才能解锁"},
}};

// Rows stand in the same order as in kConditions, because worded() indexes either table with the
// same enum value.
constexpr std::array<Wording, 9> kAchievements = {{
    {"You have played the game ", " times.", "您已经玩了这个游戏", "次。"},
    {"You have got ", " scores.", "您已经获得最高", "分。"},
    {"You have passed ", " levels.", "您已经通过了总共", "关。"},
    {"You have done the perfect jump ", " times.", "您已经完成了完美对齐跳跃", "次。"},
    {"You have done the normal jump ", " times.", "您已经完成了普通跳跃", "次。"},
    {"You have played this game continuously for ", " days.", "您已经连续玩了这个游戏", "天。"},
    {"You have clicked Save Me ", " times.", "您已经点击了看视频获救按钮", "次。"},
    {"You have unlocked ", " characters.", "您已经解锁了", "个角色。"},
    {"You have got total ", " scores.", "您已经获得总共", "分。"},
}};

std::optional<std::string> worded(const std::array<Wording, 9>& table,
                                  gameController::BearGotWayType type, int32_t n) {
    const auto at = static_cast<int32_t>(type);
    // Tested while still signed, so a negative value is turned away before the cast to size_t
    // could make it a huge index.
    if (at < 0 || at >= static_cast<int32_t>(table.size()))
        return std::nullopt;
    const Wording& w = table[static_cast<size_t>(at)];
    const std::string number = std::to_string(n);
    if (showsChineseShopTexts())
        return w.chineseBefore + number + w.chineseAfter;
    // With kAchievements, type value 2 and n 12, this gives "You have passed 12 levels."
    return w.englishBefore + number + w.englishAfter;
}

} // namespace

bool showsChineseShopTexts() {
    const tp::SystemLanguage language = tp::systemLanguage();
    return language == tp::SystemLanguage::Chinese ||
           language == tp::SystemLanguage::ChineseSimplified;
}

std::optional<std::string> unlockConditionText(gameController::BearGotWayType type, int32_t n) {
    return worded(kConditions, type, n);
}

std::optional<std::string> achievementText(gameController::BearGotWayType type, int32_t n) {
    return worded(kAchievements, type, n);
}

std::string accessoryUnlockText(int32_t totalScore) {
    // Dereferenced without a test, so TOTAL_SCORE must keep a row in kConditions: an empty
    // optional may not be read.
    return *worded(kConditions, gameController::BearGotWayType::TOTAL_SCORE, totalScore);
}

} // namespace jumping
