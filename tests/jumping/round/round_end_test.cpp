// The round's end: the zoom-out, the revive and its countdown, the end offers and their videos.
#include <jumping/round/landing_rules.h>

#include <gmock/gmock.h>
#include <tests/jumping/round/round_end_fixture.h>
#include <tests/support/log_watch.h>

#include <vector>

namespace jumping::test {
namespace {

using G = gameController;

// The scene is loaded anew for each test. The services pointer stays null until attachServices()
// is called, and some tests rely on the hub having no service object.
class RoundEndTest : public HubTest {
protected:
    void SetUp() override {
        HubContent content = roundEndContent();
        // The first value marks the tutorial as finished; an unfinished one would turn a fall into
        // a free revive instead of an offer. Both are put in the content before it is loaded.
        content.storedInts = {{"QisFirstTourialFinished", 1}, {"TumboingFreshDayOpenReward", 1}};
        load(content);
    }
    bool isShown(const std::string& path) { return shown(engine(), path); }
    std::string text(const std::string& path) { return textAt(engine(), path); }
    // The fake goes on an object of its own and is handed to the hub, so the hub must already be
    // loaded, as SetUp() has done.
    void attachServices() {
        auto& kept = engine().createObject("service");
        services = &kept.addComponent<FakeHubServices>();
        hub().adsController = services;
    }
    FakeHubServices* services = nullptr;
};

// A body hit leaves the killer's lower stack, still moving, as the newest; the revive walks
// down to the stack the bear stands on, so the next stack sits on the tower.
TEST_F(RoundEndTest, ReviveAfterABodyHitBuildsOnTheStackTheBearStandsOn) {
    hub().gameStart = true;
    spawnStacks(1);
    ObjectRef landed = hub().lastGameStack;
    hub().movingStacks.clear(); // the bear landed on it
    // The list was emptied just before, so it holds just these two stacks, and the landed one is
    // not among those the revive clears away.
    spawnStacks(2);
    ASSERT_EQ(hub().movingStacks.size(), 2u);
    ObjectRef stillMoving = hub().movingStacks[0];
    ObjectRef killer = hub().movingStacks[1];
    // This takes one step down from the killer and reaches the other moving stack, not the tower.
    // The revive has to go a step further to reach the landed one.
    hub().lastGameStack = killer->getComponent<stackController>()->lastCompareStack;
    ASSERT_EQ(hub().lastGameStack, stillMoving);
    hub().isGameOver = true;

    hub().saveme();
    EXPECT_EQ(hub().lastGameStack, landed);
    EXPECT_TRUE(hub().movingStacks.empty());
    EXPECT_FALSE(hub().isGameOver);
    // The references test false once their objects are gone, which is checked after a frame has
    // run.
    frames(1);
    EXPECT_FALSE(stillMoving);
    EXPECT_FALSE(killer);

    // Zero is where the revive's countdown ends, so the next stack need not wait for it to run
    // down.
    hub().saveMeRecoryCount = 0;
    spawnStacks(1);
    ASSERT_EQ(hub().movingStacks.size(), 1u);
    // The new stack rests exactly one landed stack's height above the landed one, so the two
    // destroyed stacks leave no gap in the tower.
    EXPECT_NEAR(hub().lastGameStack->transform().position().y,
                landed->transform().position().y + stackHeightOf(*landed), 1e-4f);
}

// Before the round's camera slope is taken there is nothing to divide by: the zoom-out moves
// nothing, and the revive window still comes when its two seconds are up.
TEST_F(RoundEndTest, ZoomOutWithNoSlopeStillOffersTheRevive) {
    ASSERT_FLOAT_EQ(hub().cameraRateSlope(), 0);
    const tp::Vec3 cam = hub().mainCamera->transform().position();
    hub().moveDeadCamera();
    // A second is 64 frames here. 126 frames stop two short of the two seconds, and four more
    // reach 130, just past them.
    frames(64 * 2 - 2);
    EXPECT_FALSE(isShown("AgainUI"));
    frames(4);
    EXPECT_TRUE(isShown("AgainUI"));
    const tp::Vec3 now = hub().mainCamera->transform().position();
    EXPECT_FLOAT_EQ(now.z, cam.z);
    EXPECT_FLOAT_EQ(hub().deathCamera().z, cam.z);
}

TEST_F(RoundEndTest, ReviveCountdownTimesOutAfterThirtyTicks) {
    struct Case {
        int32_t best;
        int32_t score;
        bool endOffer; // else the statistics panel
    };
    // With a best of 30 the choice changes between 19 and 20 points. The last two rows cover small
    // numbers: no score against no best, and 1 against 2, both still get the offer.
    const std::vector<Case> cases = {{30, 19, false}, {30, 20, true}, {0, 0, true}, {2, 1, true}};
    for (const Case& c : cases) {
        // Each case needs closed windows and a fresh count, so the scores are set after the
        // reload.
        reload();
        hub().heighestScore = c.best;
        hub().currentScore = c.score;
        hub().showStartAgainUI();
        ASSERT_TRUE(isShown("AgainUI"));
        EXPECT_TRUE(isShown("UIBg"));
        EXPECT_TRUE(hub().isInvoking("setSavemeTime"));
        // The ticks are called by hand and no frame runs, so the clock adds none of its own. After
        // 29 of 30 the mask is 1/30 full and the window has not yet given way.
        for (int32_t tick = 1; tick < 30; ++tick)
            hub().setSavemeTime();
        auto* mask = at(engine(), "AgainUI/counterCountProcess/Mask")->getComponent<tp::Image>();
        EXPECT_NEAR(mask->fillAmount(), 1.0f / 30, 1e-5f);
        EXPECT_FALSE(isShown("End"));
        EXPECT_FALSE(isShown("Stats"));
        // The thirtieth tick ends the wait: it stops the repeating call, puts the count back to 0
        // for the next use and opens one of the two panels.
        hub().setSavemeTime();
        EXPECT_FALSE(hub().isInvoking("setSavemeTime"));
        EXPECT_EQ(hub().savemeTimeOutCount, 0);
        EXPECT_FLOAT_EQ(mask->fillAmount(), 0);
        EXPECT_EQ(isShown("End"), c.endOffer) << c.best << " " << c.score;
        EXPECT_EQ(isShown("Stats"), !c.endOffer) << c.best << " " << c.score;
    }
}

TEST_F(RoundEndTest, TheCountdownRunsOnTheGameClock) {
    hub().showStartAgainUI();
    // 320 frames are not enough for the thirty ticks, but 392 are, so the wait lasts between 5 and
    // 6.125 seconds.
    frames(64 * 5);
    EXPECT_TRUE(isShown("AgainUI"));
    EXPECT_FALSE(isShown("End"));
    frames(64 + 8);
    EXPECT_TRUE(isShown("End"));
    // The texts come from the fixture's fields: x3 for the video, x2 for gems, and a price of 3
    // gems.
    EXPECT_EQ(text("End/PlayButton/timesT"), "x3");
    EXPECT_EQ(text("End/diamondButton/timesT"), "x2");
    EXPECT_EQ(text("End/diamondButton/Text"), "3");
}

TEST_F(RoundEndTest, GemsPayForOneReviveAndTheCountdownRunsThreeTwoOne) {
    hub().currentGemNum = 12;
    hub().showStartAgainUI();
    EXPECT_EQ(text("AgainUI/SaveMeDiamondButton/Text"), "5");
    // The price of 5 leaves 7 of the 12 gems. The new amount is stored at once, and the window and
    // its countdown end with the purchase.
    hub().clickDiamondSaveMeBtn();
    EXPECT_EQ(hub().currentGemNum, 7);
    EXPECT_EQ(prefs.getInt("QcurrentGemNum2019", -1), 7);
    EXPECT_FALSE(isShown("AgainUI"));
    EXPECT_FALSE(hub().isInvoking("setSavemeTime"));
    EXPECT_TRUE(hub().revivedThisRound());
    EXPECT_TRUE(isShown("count_down_txt"));
    // The first step comes within one frame, and the later ones follow a second apart: 3, 2, 1,
    // then 0, which hides the number and the background.
    frames(1);
    EXPECT_EQ(hub().saveMeRecoryCount, 3);
    EXPECT_EQ(text("count_down_txt"), "3");
    frames(64);
    EXPECT_EQ(text("count_down_txt"), "2");
    frames(64);
    EXPECT_EQ(text("count_down_txt"), "1");
    frames(64);
    EXPECT_EQ(hub().saveMeRecoryCount, 0);
    EXPECT_FALSE(isShown("count_down_txt"));
    EXPECT_FALSE(isShown("UIBg"));

    // One paid revive a round: the next fall goes to the end offer, or with no score to the
    // statistics.
    hub().currentScore = 4;
    hub().showStartAgainUI();
    EXPECT_FALSE(isShown("AgainUI"));
    EXPECT_TRUE(isShown("End"));
    hub().clickNoEndBonusBtn();
    EXPECT_TRUE(isShown("Stats"));
}

TEST_F(RoundEndTest, AZeroScoreFallAfterAReviveGoesStraightToTheStatistics) {
    // Calling this directly uses up the round's revive. Without that, the same zero score would
    // first bring up the revive window, and the end offer once it timed out.
    hub().saveme();
    hub().currentScore = 0;
    hub().showStartAgainUI();
    EXPECT_FALSE(isShown("End"));
    EXPECT_TRUE(isShown("Stats"));
}

TEST_F(RoundEndTest, TooFewGemsWithNoGemWindowLeaveTheCountdownRunning) {
    // Four gems are one short of the price of 5.
    hub().currentGemNum = 4;
    hub().showStartAgainUI();
    // The capture starts after the window is open and before the click, so the one error expected
    // belongs to the click.
    tp::test_support::CapturedLog log;
    hub().clickDiamondSaveMeBtn();
    EXPECT_THAT(log.errors(), testing::ElementsAre(testing::HasSubstr("no gem window")));
    // A refused purchase takes no gems and leaves the window and its countdown as they were, so
    // the fall can still time out.
    EXPECT_EQ(hub().currentGemNum, 4);
    EXPECT_TRUE(isShown("AgainUI"));
    EXPECT_TRUE(hub().isInvoking("setSavemeTime"));
}

TEST_F(RoundEndTest, ATutorialFallIsRevivedForNothing) {
    hub().isFirstTourialFinished = false;
    hub().tourialStep = 0;
    hub().showStartAgainUI();
    EXPECT_FALSE(isShown("AgainUI"));
    EXPECT_FALSE(isShown("Stats"));
    // Four is the count before its first step, which shows that the revive has begun without
    // either window opening. The round's paid revive is not used up by it.
    EXPECT_EQ(hub().saveMeRecoryCount, 4);
    EXPECT_FALSE(hub().revivedThisRound());
}

TEST_F(RoundEndTest, TheEndMultiplierScalesTheShownScoreAndTheTotalOnce) {
    struct Case {
        float times;
        int32_t score;
        std::string shownScore;
        int32_t totalAdded;
        std::string totalText; // with the total before of 100
        bool green;
    };
    // The total gains just what the multiplier adds to the score. In the last row 5 times 1.5 is
    // 7.5, shown as 7, so 2 is added and 100 becomes 102. A multiplier of 1 adds nothing and
    // leaves the total without its suffix and green colour.
    const std::vector<Case> cases = {
        {1, 7, "7", 0, "100", false},
        {2, 7, "14", 7, "107(x2)", true},
        {1.5f, 5, "7", 2, "102(x1.5)", true},
    };
    for (const Case& c : cases) {
        reload();
        hub().wholeScoles = 100;
        hub().currentScore = c.score;
        hub().currEndGameBonusTimes = c.times;
        hub().clickNoSavemeBtn();
        hub().clickNoSavemeBtn(); // a late second call counts nothing more
        EXPECT_TRUE(isShown("Stats"));
        EXPECT_EQ(text("Stats/Text/Score/ScoreNumberText"), c.shownScore) << c.times;
        EXPECT_EQ(hub().wholeScoles, 100 + c.totalAdded) << c.times;
        EXPECT_EQ(text("Stats/Text/total_score/ScoreNumberText"), c.totalText) << c.times;
        auto* total =
            at(engine(), "Stats/Text/total_score/ScoreNumberText")->getComponent<tp::Text>();
        EXPECT_EQ(total->color == (tp::Color{0, 1, 0, 1}), c.green) << c.times;
    }
}

TEST_F(RoundEndTest, DiamondEndOfferPaysAndDoubles) {
    // Three gems are exactly the price of the end offer, so paying leaves 0.
    hub().currentGemNum = 3;
    hub().currentScore = 6;
    hub().showStartAgainUI();
    // Closing the revive window leads to the end offer at once, without waiting for the thirty
    // ticks.
    hub().clickNoSaveCloseBtn();
    ASSERT_TRUE(isShown("End"));
    hub().clickDiamondEndBonusBtn();
    EXPECT_EQ(hub().currentGemNum, 0);
    EXPECT_FALSE(isShown("End"));
    // The score of 6 is doubled by the gem offer's multiplier of 2.
    EXPECT_EQ(text("Stats/Text/Score/ScoreNumberText"), "12");
    EXPECT_FALSE(isShown("AgainUI"));
    EXPECT_FALSE(isShown("Indicators"));
}

TEST_F(RoundEndTest, VideoPathsSetThePurposeBeforeAskingForTheVideo) {
    // Without a service object nothing can show a video: the windows stay up.
    hub().currBonusStatus.type = G::BONUS_TYPE::ALL_STACK_SCORE;
    // The window is opened by hand so that the click has something it could close.
    engine().find("W")->find("Bonus")->setActive(true);
    {
        tp::test_support::CapturedLog log;
        hub().clickBonusWatchVideo();
        EXPECT_TRUE(isShown("Bonus"));
        hub().clickRewardSaveme();
        // The revive video stops the game clock, so a request that fails must leave it running, or
        // the game would stand still with no video to end.
        EXPECT_FLOAT_EQ(engine().time().timeScale, 1);
        EXPECT_THAT(log.errors(), testing::Each(testing::HasSubstr("no service object to show")));
        // The check above also passes on an empty list, so the count is needed to show that both
        // clicks logged an error.
        EXPECT_EQ(log.errors().size(), 2u);
    }

    attachServices();
    struct Case {
        G::BONUS_TYPE bonus;
        VIDEO_TYPE video;
    };
    for (const Case& c : std::vector<Case>{
             {G::BONUS_TYPE::ALL_STACK_SCORE, VIDEO_TYPE::DOUBLE_ALL_SCORE},
             {G::BONUS_TYPE::NORMAL_STACK_SCORE, VIDEO_TYPE::DOUBLE_NORMAL_SCORE},
             {G::BONUS_TYPE::PERFECT_STACK_SCORE, VIDEO_TYPE::DOUBLE_PERFECT_SCORE}}) {
        // The list is emptied and the window opened again for each kind, because the click closes
        // it and the comparison expects exactly one video.
        services->shownVideos.clear();
        engine().find("W")->find("Bonus")->setActive(true);
        hub().currBonusStatus.type = c.bonus;
        hub().clickBonusWatchVideo();
        EXPECT_FALSE(isShown("Bonus"));
        EXPECT_EQ(services->shownVideos, std::vector<VIDEO_TYPE>{c.video});
    }
    // With no bonus chosen, the click must not ask for a video.
    services->shownVideos.clear();
    hub().currBonusStatus.type = G::BONUS_TYPE::NO_BONUS;
    hub().clickBonusWatchVideo();
    EXPECT_TRUE(services->shownVideos.empty());

    hub().clickRewardSaveme();
    EXPECT_EQ(services->shownVideos, std::vector<VIDEO_TYPE>{VIDEO_TYPE::SAVE_ME});
    EXPECT_FLOAT_EQ(engine().time().timeScale, 0);
    // The revive video left the clock at 0, so it is set running again before the next click.
    engine().setTimeScale(1);
    hub().clickEndBonusWatchVideo();
    // The list still holds the revive's video, so just the last entry is compared.
    EXPECT_EQ(services->shownVideos.back(), VIDEO_TYPE::DOUBLE_ENDGAME_SCORE);
}

TEST_F(RoundEndTest, TheBonusOfferShowsItsKindMultiplierAndPrice) {
    attachServices();
    // With no video to be had, the button must show the "video_off" picture checked below.
    services->videoAvailable = false;
    hub().doubleScoreSurpriseRate = 1; // always offered
    hub().clickPlayBtn();
    ASSERT_TRUE(isShown("Bonus"));
    EXPECT_FALSE(hub().gameStart);
    // The test does not fix which kind is offered. It reads the kind from the hub and derives the
    // expected line, multiplier and text from it.
    const auto type = static_cast<int32_t>(hub().currBonusStatus.type);
    ASSERT_GE(type, 1);
    ASSERT_LE(type, 3);
    // The order follows the kinds' numbers, so kind 1 is at index 0 and kind 3 at index 2.
    const int32_t times[] = {hub().currBonusStatus.bonusAllScoreTimes,
                             hub().currBonusStatus.bonusNormalScoreTimes,
                             hub().currBonusStatus.bonusPerfectScoreTimes};
    for (int32_t i = 1; i <= 3; ++i) {
        const std::string line = "Bonus/score_type_txt" + std::to_string(i);
        EXPECT_EQ(isShown(line), i == type);
        // The offered kind alone has a multiplier above 1, so a bonus cannot leak into the other
        // two.
        EXPECT_EQ(times[i - 1] > 1, i == type);
    }
    EXPECT_EQ(text("Bonus/score_type_txt" + std::to_string(type) + "/bonusNum"),
              "x" + std::to_string(times[type - 1]));
    EXPECT_EQ(text("Bonus/diamondButton/Text"), "4");
    EXPECT_EQ(at(engine(), "Bonus/PlayButton/Button")->getComponent<tp::Image>()->sprite,
              "video_off");

    // Declining starts the round that the offer had held back, and clears the kind and its
    // multiplier so that the round is scored plainly.
    hub().clickNoBonusBtn();
    EXPECT_FALSE(isShown("Bonus"));
    EXPECT_TRUE(hub().gameStart);
    EXPECT_EQ(hub().currBonusStatus.type, G::BONUS_TYPE::NO_BONUS);
    EXPECT_EQ(hub().currBonusStatus.bonusAllScoreTimes, 1);
}

} // namespace
} // namespace jumping::test
