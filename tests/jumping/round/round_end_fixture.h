// The hub's round-end windows, daily reward and indicators, reduced to what the hub reads.
#pragma once

#include <platform/ui/graphic.h>

#include <tests/jumping/round/fake_hub_services.h>
#include <tests/jumping/round/hub_fixture.h>

#include <string>

namespace jumping::test {

// The hub with the round-end windows, the daily reward and the indicators of the real scene,
// reduced to the objects the hub reads.
inline HubContent roundEndContent() {
    HubContent content;
    // The flag is turned off because the daily reward window is built further down as Daily, next
    // to the other windows.
    content.dailyRewardWindow = false; // its own, under /W
    // The text is appended to a list of JSON fields, so it starts with a comma and has to follow
    // at least one field. The paths name objects built below under W; renaming one there means
    // changing it here too. Tests expect several of these numbers as literals, such as the revive
    // price 5 and the end offer's x2 and x3.
    content.hubFields += R"(, "AgainUI": "/W/AgainUI", "gameOverStaticsUI": "/W/Stats",
        "bonusSurpriseInfroWindow": "/W/Bonus", "bonusEndSurpriseInfroWindow": "/W/End",
        "UIBg": "/W/UIBg", "indicatorGroup": "/W/Indicators", "UICanvas": "/W",
        "dailyRewardUI": "/W/Daily", "dailyRewardBtn": "/W/DailyButton",
        "diamondIndicator": "/W/Indicators/Gems", "heartIndicator": "/W/Indicators/Hearts",
        "reviveCharGemsPriceNum": 5, "surpriseScoreGemsPriceNum": 4,
        "endGameSurpriseScoreGemsPriceNum": 3, "endGameBonusTimesDiamond": 2,
        "endGameBonusTimesVideo": 3, "VideoIsAvilBtnSprite": "video_on",
        "VideoNotAvilBtnSprite": "video_off", "dailyRewardBiteBg": "bitten",
        "dailyRewardNoBiteBg": "whole", "maxHeartNum": 5)";
    // Names are pasted into the JSON unescaped, so a quote or backslash in one would break the
    // scene text.
    auto text = [](const std::string& name) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "Text"}]})";
    };
    auto image = [](const std::string& name) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "Image"}]})";
    };
    // The children string is the inside of a JSON array: the caller joins the elements with
    // commas, and an empty string gives an object with no children.
    auto holder = [](const std::string& name, const std::string& children) {
        return R"({"name": ")" + name + R"(", "children": [)" + children + "]}";
    };
    // Windows start inactive, so one that a test later finds shown was opened after loading.
    auto window = [](const std::string& name, const std::string& children) {
        return R"({"name": ")" + name + R"(", "active": false, "children": [)" + children + "]}";
    };
    // The number sits one level below the named row, as in Stats/Text/Score/ScoreNumberText.
    auto stat = [&](const std::string& name) { return holder(name, text("ScoreNumberText")); };
    std::string days;
    // Builds nine days: "day" first, then "day (1)" to "day (8)". The comma goes before each day
    // but the first, which leaves none trailing.
    for (int32_t i = 0; i < 9; ++i) {
        const std::string name = i == 0 ? "day" : "day (" + std::to_string(i) + ")";
        days += (i ? "," : "") + holder(name, image("Biscuit") + "," + image("light"));
    }
    // Bonus and End share these buttons, so the same paths work below either window, as in
    // End/diamondButton/Text.
    const std::string offerButtons = holder("diamondButton", text("Text") + "," + text("timesT")) +
                                     "," +
                                     holder("PlayButton", image("Button") + "," + text("timesT"));
    // W is the single root of these objects and starts active. The leading comma continues a list
    // of scene objects. The count_down_txt object is written out by hand because it needs both a
    // Text and an inactive start, which no helper above combines.
    content.extraObjects =
        "," +
        holder(
            "W",
            window("AgainUI", holder("SaveMeDiamondButton", text("Text")) + "," +
                                  image("loseIcon") + "," + text("savemeTxt1") + "," +
                                  text("savemeTxt2") + "," + text("savemeTxt3") + "," +
                                  holder("counterCountProcess", image("Mask"))) +
                "," +
                window("Stats",
                       holder("Text",
                              stat("Score") + "," + stat("Best Score") + "," + stat("stack_num") +
                                  "," + stat("normal_jump") +
                                  "," +
                                  stat("perfect_jump") +
                                  "," +
                                  stat("total_score")) +
                           "," +
                           holder("Buttons", holder("shareButton", image("Item")))) +
                "," +
                window(
                    "Bonus",
                    holder("score_type_txt1", text("bonusNum")) + "," +
                        holder("score_type_txt2", text("bonusNum")) + "," +
                        holder("score_type_txt3", text("bonusNum")) + "," + offerButtons) +
                "," +
                window("End", offerButtons) + "," + window("UIBg", "") + "," +
                R"({"name": "count_down_txt", "active": false, "components": [{"type": "Text"}]})" +
                "," + window("Daily", holder("rewardsGrp", days)) + "," + image("DailyButton") +
                "," +
                holder("Indicators",
                       holder("Gems", text("InfoText")) + "," +
                           holder("Hearts", holder("Lifes", text("AmountText") + "," +
                                                                text("LifesTotalText")) +
                                                "," + text("infoText"))));
    return content;
}

// Paths here are relative to W: "AgainUI/loseIcon", not "/W/AgainUI/loseIcon". The result is null
// when W itself is absent.
inline tp::GameObject* at(tp::Engine& engine, const std::string& path) {
    tp::GameObject* root = engine.find("W");
    return root ? root->find(path) : nullptr;
}

// Reads the object's own flag and ignores its parents, so a child can count as shown inside a
// closed window. A missing object gives false, the same as a hidden one.
inline bool shown(tp::Engine& engine, const std::string& path) {
    tp::GameObject* o = at(engine, path);
    return o && o->activeSelf();
}

inline std::string textAt(tp::Engine& engine, const std::string& path) {
    tp::GameObject* o = at(engine, path);
    auto* t = o ? o->getComponent<tp::Text>() : nullptr;
    return t ? t->text() : "<none>";
}

} // namespace jumping::test
