// The hub's stored progress across reloads and pauses: statistics, the streak and daily rewards.
#include <platform/time/clock.h>
#include <platform/time/ticks.h>

#include <tests/jumping/round/round_end_fixture.h>

#include <memory>
#include <vector>

namespace jumping::test {
namespace {

using G = gameController;

class ProgressTest : public HubTest {
protected:
    void SetUp() override {
        tp::setProcessClock(std::make_unique<tp::ManualClock>(*tp::parseIsoClock(kStart)));
    }
    void TearDown() override { tp::setProcessClock(nullptr); }
    void loadWithWindows(std::vector<std::pair<std::string, int32_t>> stored = {}) {
        HubContent content = roundEndContent();
        content.hubFields += R"(, "isSpaceLevelFinished": [false, false],
            "isHighLevelFinished": [false, false], "isPerfectLevelFinished": [false, false])";
        content.storedInts = std::move(stored);
        load(content);
    }
    static void moveClock(double seconds) {
        dynamic_cast<tp::ManualClock&>(tp::processClock()).advanceSeconds(seconds);
    }
    static constexpr const char* kStart = "2026-12-30T08:00:00Z";
};

// Everything a death stores comes back into the hub at the next load.
TEST_F(ProgressTest, StoredStatisticsRoundTripThroughAReload) {
    loadWithWindows({{"TumboingFreshDayOpenReward", 1}});
    struct IntField {
        const char* key;
        int32_t G::*field;
        int32_t value;
    };
    const std::vector<IntField> ints = {
        {"QplayGameTimes", &G::playGameTimes, 11},
        {"QlevelFinishedNum", &G::levelFinishedNum, 3},
        {"QperfectJumpTimes", &G::perfectJumpTimes, 21},
        {"QnormalJumpTimes", &G::normalJumpTimes, 40},
        {"QplayAgainTimes", &G::playAgainTimes, 2},
        {"QwholeScoles", &G::wholeScoles, 345},
        {"QcurrentGemNum2019", &G::currentGemNum, 17},
        {"QcurrentHeartNum2019", &G::currentHeartNum, 4},
        {"QplayGameDays", &G::playGameDays, 3},
        {"QlastPlayerBearIndex", &G::lastPlayerBearIndex, 1},
        {"QlastPlayerSceneIndex", &G::lastPlayerSceneIndex, 1},
    };
    for (const IntField& f : ints)
        hub().*f.field = f.value;
    hub().heighestScore = 10;
    hub().currentScore = 12;
    hub().currentCakeHeight = 4.5f;
    hub().theAverayScoreAddTimes = 2;
    hub().theAverayScoreAddTotal = 30;
    hub().theAverayHeightAddTotal = 9;
    hub().isNotifyShop = true;
    hub().isNotifyAccessaryShop = true;
    hub().bearConstruct[1].hasBeenUsed = true;
    hub().isHighLevelFinished[1] = true;
    hub().saveHeighestScore();
    EXPECT_EQ(hub().heighestScore, 10); // the loaded best holds until the reload

    reload();
    for (const IntField& f : ints)
        EXPECT_EQ(hub().*f.field, f.value) << f.key;
    EXPECT_EQ(hub().heighestScore, 12);
    EXPECT_FLOAT_EQ(hub().highestCakeHeight, 4.5f);
    EXPECT_EQ(hub().theAverayScoreAddTimes, 3);
    EXPECT_EQ(hub().theAverayScoreAddTotal, 42);
    EXPECT_FLOAT_EQ(hub().theAverayHeightAddTotal, 13.5f);
    EXPECT_TRUE(hub().isNotifyShop);
    EXPECT_TRUE(hub().isNotifyAccessaryShop);
    EXPECT_FALSE(hub().bearConstruct[0].hasBeenUsed);
    EXPECT_TRUE(hub().bearConstruct[1].hasBeenUsed);
    EXPECT_EQ(hub().isHighLevelFinished, (std::vector<bool>{false, true}));
    EXPECT_EQ(hub().isSpaceLevelFinished, (std::vector<bool>{false, false}));
    // Every character and theme is unlocked when the progress loads, whatever was stored.
    EXPECT_EQ(prefs.getInt("QunlockCharacterNums", -1), 2);
    EXPECT_EQ(hub().unlockCharacterNums, 2);
    for (const auto& bear : hub().bearConstruct)
        EXPECT_TRUE(bear.characterUnlockInfor);
    for (const auto& theme : hub().ThemesConstruct)
        EXPECT_TRUE(theme.isUnlocked && theme.isBeenUsed);
    EXPECT_EQ(prefs.getString("jumpLastOffTime"), tp::encodeDate(tp::processClock().localNow()));
}

TEST_F(ProgressTest, TheSixthDeathStoresTheAverages) {
    loadWithWindows({{"QtheAverayScoreAddTimes", 5},
                     {"QtheAverayScoreAddTotal", 31},
                     {"TumboingFreshDayOpenReward", 1}});
    prefs.setFloat("QtheAverayHeightAddTotal", 12);
    reload();
    hub().currentScore = 7;
    hub().currentCakeHeight = 1.5f;
    hub().saveHeighestScore();
    reload();
    EXPECT_EQ(hub().averageScore, 6); // 31 / 6 rounded up
    EXPECT_FLOAT_EQ(hub().averageCakeHeight, 2);
    EXPECT_EQ(hub().theAverayScoreAddTimes, 0);
    EXPECT_EQ(hub().theAverayScoreAddTotal, 7);
    EXPECT_FLOAT_EQ(hub().theAverayHeightAddTotal, 1.5f);
}

// A phone ends a backgrounded game without a quit: the pause must already have saved the
// stamp and the day count, or a daily player's streak would reset.
TEST_F(ProgressTest, APauseSavesTheStreakAsAQuitWould) {
    prefs.setString("jumpLastOffTime",
                    tp::encodeDate({tp::processClock().utcNowTicks() - tp::kTicksPerDay, true}));
    loadWithWindows({{"QplayGameDays", 1}, {"TumboingFreshDayOpenReward", 1}});
    ASSERT_EQ(hub().playGameDays, 2);
    moveClock(3600);
    const std::string pausedAt = tp::encodeDate(tp::processClock().localNow());
    engine().applicationPause(true);
    EXPECT_EQ(prefs.getString("jumpLastOffTime"), pausedAt);
    EXPECT_EQ(prefs.getInt("QplayGameDays", -1), 2);

    moveClock(86400); // the process died; the next day it starts again
    reload();
    EXPECT_EQ(hub().playGameDays, 3);
    EXPECT_EQ(prefs.getInt("TumboingFreshDayOpenReward", -1), 1); // the window opened again
    EXPECT_TRUE(shown(engine(), "Daily"));
}

// Backgrounded one evening and brought back the next morning, the game counts the new day as a
// launch would, and the next launch that day finds it counted and the daily reward waiting.
TEST_F(ProgressTest, ABackgroundedGameBroughtBackTheNextDayCountsThatDay) {
    loadWithWindows({{"QplayGameDays", 3}});
    ASSERT_EQ(hub().playGameDays, 3);
    prefs.setInt("TumboingFreshDayOpenReward", 1); // today's window was shown
    engine().applicationPause(true);
    moveClock(86400);
    engine().applicationPause(false);
    EXPECT_EQ(hub().playGameDays, 4);
    EXPECT_EQ(prefs.getInt("TumboingFreshDayOpenReward", -1), 0);
    engine().applicationPause(true);

    moveClock(3600);
    reload();
    EXPECT_EQ(hub().playGameDays, 4);
    EXPECT_TRUE(shown(engine(), "Daily"));
}

// A pause that reaches the hub before it starts stamps nothing, so the stored stamp still
// names the day before the one the hub counted at its creation. The resume must not count
// that day again, nor take the old stamp for a gap of two days.
TEST_F(ProgressTest, AResumeAfterAPauseBeforeTheStartCountsEachDayOnce) {
    struct Case {
        double awaySeconds;
        int32_t days;
    };
    loadWithWindows();
    for (const Case& c : std::vector<Case>{{60, 4}, {86400, 5}}) {
        prefs.setInt("QplayGameDays", 3);
        prefs.setInt("TumboingFreshDayOpenReward", 1);
        prefs.setString(
            "jumpLastOffTime",
            tp::encodeDate({tp::processClock().utcNowTicks() - tp::kTicksPerDay, true}));
        engine().loadSceneNow(0); // the new hub counts today at once
        engine().applicationPause(true);
        frames(1);
        G& started = *engine().find("GameManager")->getComponent<G>();
        ASSERT_EQ(started.playGameDays, 4) << c.awaySeconds;
        moveClock(c.awaySeconds);
        engine().applicationPause(false);
        EXPECT_EQ(started.playGameDays, c.days) << c.awaySeconds;
        engine().applicationPause(true);
        EXPECT_EQ(prefs.getInt("QplayGameDays", -1), c.days) << c.awaySeconds;
    }
}

// The desktop reads window events before a loaded scene's first frame, so a pause or quit can
// reach a hub that has not started and holds no stored gems or hearts yet.
TEST_F(ProgressTest, APauseOrQuitBeforeTheHubStartsKeepsTheStoredGemsAndHearts) {
    loadWithWindows({{"QcurrentGemNum2019", 50},
                     {"QcurrentHeartNum2019", 3},
                     {"TumboingFreshDayOpenReward", 1}});
    const std::string stamp = prefs.getString("jumpLastOffTime");
    moveClock(60);
    engine().loadSceneNow(0); // play again: the new hub starts with the next frame
    engine().applicationPause(true);
    engine().applicationQuit();
    EXPECT_EQ(prefs.getInt("QcurrentGemNum2019", -1), 50);
    EXPECT_EQ(prefs.getInt("QcurrentHeartNum2019", -1), 3);
    EXPECT_EQ(prefs.getString("jumpLastOffTime"), stamp);

    frames(1);
    EXPECT_EQ(engine().find("GameManager")->getComponent<G>()->currentGemNum, 50);
    engine().applicationPause(true); // once started, a pause saves as before
    EXPECT_EQ(prefs.getString("jumpLastOffTime"), tp::encodeDate(tp::processClock().localNow()));
}

TEST_F(ProgressTest, TheDailyRewardOpensByItselfOnlyOnANewDayUpToDayThirty) {
    struct Case {
        int32_t rewardShown;
        int32_t days;
        bool opens;
    };
    loadWithWindows();
    for (const Case& c :
         std::vector<Case>{{0, 1, true}, {0, 30, true}, {0, 31, false}, {1, 2, false}}) {
        prefs.setInt("TumboingFreshDayOpenReward", c.rewardShown);
        prefs.setInt("QplayGameDays", c.days);
        reload();
        EXPECT_EQ(shown(engine(), "Daily"), c.opens) << c.days;
        EXPECT_EQ(shown(engine(), "DailyButton"), !c.opens) << c.days;
    }
}

TEST_F(ProgressTest, EachDaysGemsArePaidOnceEver) {
    struct Case {
        int32_t day;
        bool claimedBefore;
        int32_t gemsPaid;
        bool keySet;
    };
    const std::vector<Case> cases = {
        {1, false, 6, true},  {1, true, 0, true},   {2, false, 0, true},  {3, false, 9, true},
        {5, false, 12, true}, {6, false, 15, true}, {12, false, 0, true}, {8, false, 0, false},
    };
    loadWithWindows({{"TumboingFreshDayOpenReward", 1}});
    for (const Case& c : cases) {
        for (int32_t day : {1, 2, 3, 5, 6, 8, 12})
            prefs.deleteKey("TumboDailyReward" + std::to_string(day));
        if (c.claimedBefore)
            prefs.setInt("TumboDailyReward" + std::to_string(c.day), 1);
        prefs.setInt("TumboingFreshDayOpenReward", 0);
        hub().currentGemNum = 10;
        hub().playGameDays = c.day;
        hub().refreshDailyRewardUI();
        EXPECT_EQ(hub().currentGemNum, 10 + c.gemsPaid) << c.day;
        EXPECT_EQ(prefs.getInt("QcurrentGemNum2019", -1), c.gemsPaid ? 10 + c.gemsPaid : -1)
            << c.day;
        if (c.gemsPaid) {
            EXPECT_EQ(textAt(engine(), "Indicators/Gems/InfoText"), std::to_string(10 + c.gemsPaid))
                << c.day;
        }
        EXPECT_EQ(prefs.getInt("TumboDailyReward" + std::to_string(c.day), 0) != 0, c.keySet)
            << c.day;
        EXPECT_EQ(prefs.getInt("TumboingFreshDayOpenReward", -1), 1);
        prefs.deleteKey("QcurrentGemNum2019");
    }
    // Today's day is shown bitten and unlit; an unclaimed one whole and lit.
    prefs.deleteKey("TumboDailyReward3");
    hub().playGameDays = 2;
    hub().refreshDailyRewardUI();
    EXPECT_EQ(at(engine(), "Daily/rewardsGrp/day (1)/Biscuit")->getComponent<tp::Image>()->sprite,
              "bitten");
    EXPECT_FALSE(shown(engine(), "Daily/rewardsGrp/day (1)/light"));
    EXPECT_EQ(at(engine(), "Daily/rewardsGrp/day (2)/Biscuit")->getComponent<tp::Image>()->sprite,
              "whole");
    EXPECT_TRUE(shown(engine(), "Daily/rewardsGrp/day (2)/light"));

    // Gems a corrupt store made huge stop at the maximum instead of wrapping negative.
    prefs.deleteKey("TumboDailyReward1");
    hub().currentGemNum = INT32_MAX - 2;
    hub().playGameDays = 1;
    hub().refreshDailyRewardUI();
    EXPECT_EQ(prefs.getInt("QcurrentGemNum2019", -1), INT32_MAX);
}

TEST_F(ProgressTest, IndicatorsShowGemsAndHearts) {
    loadWithWindows({{"QcurrentGemNum2019", 23},
                     {"QcurrentHeartNum2019", 3},
                     {"TumboingFreshDayOpenReward", 1}});
    EXPECT_EQ(textAt(engine(), "Indicators/Gems/InfoText"), "23");
    EXPECT_EQ(textAt(engine(), "Indicators/Hearts/Lifes/AmountText"), "3");
    EXPECT_EQ(textAt(engine(), "Indicators/Hearts/Lifes/LifesTotalText"), "/5");
}

} // namespace
} // namespace jumping::test
