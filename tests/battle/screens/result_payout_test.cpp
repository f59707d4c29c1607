// The result's payout: the fixed early levels, the bonus levels, saturation and the timing.
#include <battle/play/tavik_global_data.h>
#include <battle/screens/result_payout.h>
#include <battle/screens/tavik_ui_game_over.h>

#include <tests/battle/screens/result_page_fixture.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace battle::test {
namespace {

struct PayoutCase {
    FinishedFight fight;
    int64_t paid;
    std::string text;
    bool bonus;
    bool wheel;
};

// The base payout, the fixed first two levels and the ten-times bonus, as the page shows them.
const std::vector<PayoutCase> kPayouts = {
    {{1, true, 3}, 40, "+40", false, true},         {{1, false, 3}, 14, "+14", false, true},
    {{2, true, 5}, 400, "+400", true, true},        {{2, false, 5}, 40, "+40", false, true},
    {{5, true, 70}, 70, "+70", false, true},        {{6, true, 70}, 700, "+700", true, true},
    {{6, false, 70}, 70, "+70", false, true},       {{9, true, 120}, 1200, "+1.2K", true, true},
    {{11, true, 500}, 500, "+500", false, true},    {{12, true, 2000}, 20000, "+20.0K", true, true},
    {{3, true, 0}, 0, "+0", false, false},          {{7, false, 999}, 999, "+999", false, true},
    {{8, false, 1234}, 1234, "+1.2K", false, true},
};

TEST(ResultPayoutRule, BonusLevelsAreTwoSixNineThenEveryEvenLevelFromTwelve) {
    std::vector<int32_t> bonus;
    // The second argument is the level number stored after the fight; one above the level stands
    // for a win.
    for (int32_t level = 1; level <= 20; ++level)
        if (isTenTimesBonusLevel(level, level + 1))
            bonus.push_back(level);
    EXPECT_EQ(bonus, (std::vector<int32_t>{2, 6, 9, 12, 14, 16, 18, 20}));
}

TEST(ResultPayoutRule, HugeCountersPayInSixtyFourBitsAndStoreSaturated) {
    // The counter fits 32 bits, but ten times it is 3,000,000,000, above the limit of
    // 2,147,483,647. Paid and shown amounts must therefore stay 64 bits wide, while finalCoins is
    // capped at the limit.
    const int32_t collected = 300'000'000;
    const ResultPayout payout = resultPayout(12, true, collected, 13);
    EXPECT_EQ(payout.totalPaid(), int64_t{10} * collected);
    EXPECT_EQ(payout.shownCoins, int64_t{10} * collected);
    EXPECT_EQ(payout.finalCoins, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(wheelBonusAmount(5, std::numeric_limits<int32_t>::max()),
              std::numeric_limits<int32_t>::max());
    EXPECT_EQ(wheelBonusAmount(3, 700), 2100);
}

TEST_F(ResultPageTest, PaysTheFightAndShowsItsBannersAfterTheShortPause) {
    for (const PayoutCase& c : kPayouts) {
        SCOPED_TRACE("level " + std::to_string(c.fight.levelNo) + (c.fight.won ? " won" : " lost") +
                     " with " + std::to_string(c.fight.collected));
        // Starting from 100 shows that the payout is added and does not replace the balance: level
        // 6 won with 70 coins ends at 800.
        load(100);
        showResultPage(c.fight);
        // Two frames are enough for the page to start but lie well inside the pause.
        frames(2);
        EXPECT_DOUBLE_EQ(balance(), 100) << "paid before the pause";
        EXPECT_FALSE(shown("CoinPanel"));
        seconds(0.4);
        EXPECT_DOUBLE_EQ(balance(), 100 + static_cast<double>(c.paid));
        EXPECT_EQ(scoreText(), c.text);
        EXPECT_TRUE(shown("CoinPanel"));
        EXPECT_EQ(shown("Won"), c.fight.won);
        EXPECT_EQ(shown("Lost"), !c.fight.won);
        EXPECT_EQ(shown("Glow"), c.fight.won);
        EXPECT_EQ(shown("Bonus"), c.bonus);
        EXPECT_EQ(shown("Spinner"), c.wheel);
        // The counter is overwritten with the paid amount, so after that win it holds 700 instead
        // of the 70 collected.
        EXPECT_EQ(level().currentLevelCoinCounter, static_cast<int32_t>(c.paid));
    }
}

TEST_F(ResultPageTest, NextButtonAppearsOneAndSevenTenthsSecondsAfterThePayout) {
    load();
    TavikUIGameOver& result = showResultPage({4, true, 10});
    EXPECT_EQ(TavikUIGameOver::Instance.get(), &result);
    // The button is due 2.0 s after the start, 0.3 s of pause and 1.7 s more; the checks sit at
    // 1.9 s and 2.1 s.
    seconds(0.3 + 1.6);
    EXPECT_FALSE(shown("Next"));
    seconds(0.2);
    EXPECT_TRUE(shown("Next"));
    result.GoNextLevel();
    // The reload takes effect with the next frame, and the old page must clear Instance as it
    // goes.
    frames(1);
    EXPECT_TRUE(reloaded());
    EXPECT_EQ(TavikUIGameOver::Instance.get(), nullptr);
}

TEST_F(ResultPageTest, StartEndsTheFightFlagsBeforeAnythingIsPaid) {
    load();
    // Both flags are set to the opposite of what is expected, so the checks cannot pass on values
    // that were already right.
    TavikGlobalData::isInFight = true;
    TavikGlobalData::isBattleOver = false;
    showResultPage({4, false, 10});
    frames(1);
    EXPECT_FALSE(TavikGlobalData::isInFight);
    EXPECT_TRUE(TavikGlobalData::isBattleOver);
    EXPECT_FALSE(TavikGlobalData::isRewardShown);
    // The reward flag was still false after the first frame and turns true once the pause is over.
    seconds(0.4);
    EXPECT_TRUE(TavikGlobalData::isRewardShown);
}

} // namespace
} // namespace battle::test
