// The kept service object on a small hub scene: one per run, the reward of every video purpose
// by its outcome, only for a video it asked for, and the leaderboard posts.
#include <jumping/levels/jump_level_ui_controller.h>
#include <jumping/round/shop_hooks.h>
#include <jumping/services/merge_supprise_controller.h>
#include <jumping/services/register_jumping_services.h>
#include <platform/audio/audio_listener.h>
#include <platform/audio/audio_source.h>
#include <platform/core/process_statics.h>
#include <platform/services/ad_outcomes.h>
#include <platform/services/app_settings.h>
#include <platform/services/games_service.h>
#include <platform/services/headless_games_service.h>
#include <platform/services/main_thread_queue.h>
#include <platform/time/clock.h>

#include <tests/jumping/round/hub_fixture.h>

#include <functional>
#include <memory>
#include <string>

namespace jumping::test {
namespace {

using Bonus = gameController::BONUS_TYPE;

// Counts tries instead of unlocking a bear, so the TRY_UNLOCK_CHAR cases can tell a granted try
// (1) from a refused one (0).
class CountingShops final : public ShopHooks {
public:
    void tryBear() override { ++tries; }
    int32_t tries = 0;
};

// Fixture for the service object. The settings, hooks, scripted outcomes and main thread queue
// belong to the process and outlive a test, so the constructor clears what an earlier test left
// and the destructor takes away what this one installed.
class ServiceObjectTest : public HubTest {
public:
    using HubTest::engine;
    using HubTest::hub;

    ServiceObjectTest() {
        // The resets come before the settings, hooks and services below, because a reset after
        // them could undo what was just installed.
        tp::ProcessStatics::resetAll();
        tp::MainThreadQueue::instance().clear();
        tp::ScriptedAdOutcomes::instance().clear();
        tp::setAppSettings(tp::AppSettings::fromJson(
            withTestLeaderboards({{"ads",
                                   {{"app_key", "k"},
                                    {"rewarded_placement", "p"},
                                    {"metadata", nlohmann::ordered_json::object()}}}}),
            "test settings"));
        // The lookup hands out a pointer into this fixture, so it is valid just as long as the
        // fixture lives; the destructor has to take it back.
        setShopHooksLookup([this] { return &shops; });
        registerJumpingServices();
    }
    ~ServiceObjectTest() override {
        // The hooks lookup goes first: it captures this fixture, whose shops member is destroyed
        // as soon as this body ends.
        setShopHooksLookup({});
        tp::setAppSettings({});
        tp::setGamesService(nullptr);
        tp::MainThreadQueue::instance().clear();
        tp::ScriptedAdOutcomes::instance().clear();
    }

    // Loads the hub scene with the service object in it and stores that object in services. A test
    // that needs stored values or a fixed clock sets them before this call, since loading reads
    // them.
    void loadWithServices() {
        HubContent content;
        // These limits come back as expected results further down: watched RESTORE_LIVES fills up
        // to 5 hearts, free gems start a wait of 1800 seconds, and the end game video gives a
        // multiplier of 3.
        content.hubFields += R"(, "UICanvas": "/Canvas", "gameOverStaticsUI": "/Stats",
            "levelChooseUI": "/LevelChoose", "gemsGetInforUI": "/Gems", "maxHeartNum": 5, "maxHeartWaitInterval": 600,
            "maxFreeGemsNextGetWaitInterval": 1800, "endGameBonusTimesVideo": 3)";
        // The windows the rewards write into, so that a run reports nothing missing.
        std::string statLines;
        // The separator is written in front of an entry and left out while statLines is still
        // empty, so the list has no leading or trailing comma and stays valid JSON.
        for (const char* line :
             {"Score", "Best Score", "stack_num", "normal_jump", "perfect_jump", "total_score"})
            statLines += std::string(statLines.empty() ? "" : ", ") + R"({"name": ")" + line +
                         R"(", "children": [{"name": "ScoreNumberText"}]})";
        content.storedInts = {{"TumboingFreshDayOpenReward", 1}};
        // This text is spliced into the scene's object list. It opens with a comma and each piece
        // but the last ends with one, so a new object goes in before the last entry or brings its
        // own comma.
        content.extraObjects = R"(,
            {"name": "JumpServices", "components": [{"type": "mergeSuppriseController"}]},
            {"name": "Canvas", "components": [{"type": "jumpLevelUiController"}],
             "children": [{"name": "count_down_txt", "active": false},
                          {"name": "BonusGrp", "active": false, "children": [{"name": "icon"}]}]},
            {"name": "Gems", "active": false, "children": [{"name": "diamondNum"}]},)";
        content.extraObjects += R"(
            {"name": "Stats", "active": false, "children": [{"name": "Text", "children": [)" +
                                statLines + "]}]},";
        content.extraObjects += R"(
            {"name": "Music", "components": [{"type": "AudioSource"}]},
            {"name": "Settings", "components": [{"type": "jumpSetting",
                                                 "backgroundAudioSourceMgr": "/Music"}]},
            {"name": "LevelChoose", "active": false})";
        load(content);
        frames(1);
        // Fetched once and used for the rest of the test, even across reload(), because the first
        // service object survives later scene loads.
        services = mergeSuppriseController::keptInstance();
        ASSERT_NE(services, nullptr);
    }

    // Asks for a video of `type`, lets the outside service play `outcome`, and delivers its
    // reports as the main thread would.
    void watch(VIDEO_TYPE type, tp::AdOutcome outcome) {
        // The outcome and the purpose are in place before showAds asks for the video. Its reports
        // then wait in the main thread queue until runPending, which leaves a moment in which the
        // frozen time scale can be checked.
        tp::ScriptedAdOutcomes::instance().push(outcome);
        services->setVidioType(type);
        services->showAds(kRewardedVideoKind);
        EXPECT_EQ(engine().time().timeScale, 0) << "frozen while the video is up";
        tp::MainThreadQueue::instance().runPending();
    }

    // A root object by name, shown or not.
    bool shown(const std::string& name) {
        // The first live root with the name decides, and a destroyed one is skipped. Hidden roots
        // are found too, so a closed window gives false and not a failure.
        for (tp::GameObject* root : engine().roots())
            if (root->isAlive() && root->name() == name)
                return root->activeSelf();
        // An unknown name fails the test instead of passing for a hidden window; otherwise a
        // misspelled name would satisfy an EXPECT_FALSE.
        ADD_FAILURE() << "no root object " << name;
        return false;
    }

    CountingShops shops;
    // Null until loadWithServices has run, and not deleted by this fixture.
    mergeSuppriseController* services = nullptr;
};

// Runs the purposes one after another through the same kept service object, so anything a video
// leaves behind in it would show in a later case. The checks common to all cases stand at the end
// of the loop.
TEST_F(ServiceObjectTest, EachPurposeGetsItsRewardWatchedAndItsEndingClosedEarly) {
    struct Case {
        const char* name;
        VIDEO_TYPE type;
        tp::AdOutcome outcome;
        // Prepares the hub after the reload; a change made before it would be lost with the old
        // hub.
        std::function<void(gameController&)> before;
        // Receives the fixture as an argument because the lambdas in the table capture nothing,
        // yet need shops, services and shown().
        std::function<void(ServiceObjectTest&, gameController&)> check;
    };
    auto noop = [](gameController&) {};
    auto bonus = [](gameController& hub) {
        // A bonus already set up before its video. Watched, it must end with an all-score factor
        // of 2; closed early, it must be cleared to NO_BONUS with a factor of 1, so leaving it as
        // it stands is not enough.
        hub.currBonusStatus = {Bonus::ALL_STACK_SCORE, 2, 1, 1};
    };
    // One heart of five keeps the two results apart: a refill ends at 5, a refusal stays at 1.
    auto fewHearts = [](gameController& hub) { hub.currentHeartNum = 1; };
    // For some purposes the video is no condition. START_AGAIN asks for a scene load whether it
    // was watched or closed, and FINISH_LEVEL opens LevelChoose even when no video could be shown,
    // so the player is never stuck behind a missing video.
    const Case cases[] = {
        {"revive watched", VIDEO_TYPE::SAVE_ME, tp::AdOutcome::Rewarded, noop,
         [](ServiceObjectTest& t, gameController& hub) {
             // A granted revive counts one use in playAgainTimes and keeps the end window Stats
             // shut, because the run goes on.
             EXPECT_EQ(hub.playAgainTimes, 1);
             EXPECT_EQ(hub.saveMeRecoryCount, 4);
             EXPECT_FALSE(t.shown("Stats"));
         }},
        {"revive closed", VIDEO_TYPE::SAVE_ME, tp::AdOutcome::Closed, noop,
         [](ServiceObjectTest& t, gameController& hub) {
             // Without the reward the run ends: no revive is counted and Stats opens.
             EXPECT_EQ(hub.playAgainTimes, 0);
             EXPECT_TRUE(t.shown("Stats"));
         }},
        {"revive, no video to show", VIDEO_TYPE::SAVE_ME, tp::AdOutcome::Failed, noop,
         [](ServiceObjectTest& t, gameController& hub) {
             // A video that could not be shown ends the run exactly like one closed early.
             EXPECT_EQ(hub.playAgainTimes, 0);
             EXPECT_TRUE(t.shown("Stats"));
         }},
        {"try watched", VIDEO_TYPE::TRY_UNLOCK_CHAR, tp::AdOutcome::Rewarded, noop,
         [](ServiceObjectTest& t, gameController&) { EXPECT_EQ(t.shops.tries, 1); }},
        {"try closed", VIDEO_TYPE::TRY_UNLOCK_CHAR, tp::AdOutcome::Closed, noop,
         [](ServiceObjectTest& t, gameController&) { EXPECT_EQ(t.shops.tries, 0); }},
        {"bonus watched", VIDEO_TYPE::DOUBLE_ALL_SCORE, tp::AdOutcome::Rewarded, bonus,
         [](ServiceObjectTest&, gameController& hub) {
             EXPECT_TRUE(hub.gameStart);
             EXPECT_EQ(hub.currBonusStatus.bonusAllScoreTimes, 2);
         }},
        {"bonus closed", VIDEO_TYPE::DOUBLE_NORMAL_SCORE, tp::AdOutcome::Closed, bonus,
         [](ServiceObjectTest&, gameController& hub) {
             // The run starts here as well; closing the video costs the bonus, not the round.
             EXPECT_TRUE(hub.gameStart);
             EXPECT_EQ(hub.currBonusStatus.type, Bonus::NO_BONUS);
             EXPECT_EQ(hub.currBonusStatus.bonusAllScoreTimes, 1);
         }},
        {"lives watched", VIDEO_TYPE::RESTORE_LIVES, tp::AdOutcome::Rewarded, fewHearts,
         [](ServiceObjectTest&, gameController& hub) { EXPECT_EQ(hub.currentHeartNum, 5); }},
        {"lives closed", VIDEO_TYPE::RESTORE_LIVES, tp::AdOutcome::Closed, fewHearts,
         [](ServiceObjectTest&, gameController& hub) { EXPECT_EQ(hub.currentHeartNum, 1); }},
        {"lives, no video to show", VIDEO_TYPE::RESTORE_LIVES, tp::AdOutcome::Failed, fewHearts,
         [](ServiceObjectTest&, gameController& hub) { EXPECT_EQ(hub.currentHeartNum, 1); }},
        {"free gems watched", VIDEO_TYPE::FREE_GEMS, tp::AdOutcome::Rewarded, noop,
         [](ServiceObjectTest& t, gameController& hub) {
             // Tests for a gain and not for an amount, so the size of the gift can change without
             // touching this case.
             EXPECT_GT(hub.currentGemNum, 0);
             // No frame runs between the reward and this check, so the countdown still stands at
             // its full 1800.
             EXPECT_EQ(t.services->currentFreeGemsWaitInterval(), 1800);
         }},
        {"free gems closed", VIDEO_TYPE::FREE_GEMS, tp::AdOutcome::Closed, noop,
         [](ServiceObjectTest& t, gameController& hub) {
             EXPECT_EQ(hub.currentGemNum, 0);
             EXPECT_EQ(t.services->currentFreeGemsWaitInterval(), 0);
         }},
        {"end multiplier watched", VIDEO_TYPE::DOUBLE_ENDGAME_SCORE, tp::AdOutcome::Rewarded, noop,
         [](ServiceObjectTest& t, gameController& hub) {
             // The multiplier is endGameBonusTimesVideo from the scene. Stats opens with or
             // without it; closing the video early just leaves the factor at 1.
             EXPECT_EQ(hub.currEndGameBonusTimes, 3);
             EXPECT_TRUE(t.shown("Stats"));
         }},
        {"end multiplier closed", VIDEO_TYPE::DOUBLE_ENDGAME_SCORE, tp::AdOutcome::Closed, noop,
         [](ServiceObjectTest& t, gameController& hub) {
             EXPECT_EQ(hub.currEndGameBonusTimes, 1);
             EXPECT_TRUE(t.shown("Stats"));
         }},
        {"play again watched", VIDEO_TYPE::START_AGAIN, tp::AdOutcome::Rewarded, noop,
         [](ServiceObjectTest& t, gameController&) { EXPECT_TRUE(t.engine().isLoadPending()); }},
        {"play again closed", VIDEO_TYPE::START_AGAIN, tp::AdOutcome::Closed, noop,
         [](ServiceObjectTest& t, gameController&) { EXPECT_TRUE(t.engine().isLoadPending()); }},
        {"finished level watched", VIDEO_TYPE::FINISH_LEVEL, tp::AdOutcome::Rewarded, noop,
         [](ServiceObjectTest& t, gameController&) { EXPECT_TRUE(t.shown("LevelChoose")); }},
        {"finished level, show failed", VIDEO_TYPE::FINISH_LEVEL, tp::AdOutcome::Failed, noop,
         [](ServiceObjectTest& t, gameController&) { EXPECT_TRUE(t.shown("LevelChoose")); }},
    };
    loadWithServices();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shops.tries = 0;
        // Uses and gems are stored values that outlast a reload. Without these two lines the gems
        // won in "free gems watched" would still be there in "free gems closed", which expects 0.
        prefs.setInt("QplayAgainTimes", 0);
        prefs.setInt("QcurrentGemNum2019", 0);
        // The service object is not rebuilt by reload(), so its free gems countdown is stopped and
        // set to zero by hand; otherwise the 1800 of the watched case would carry over into the
        // closed one.
        services->stopRestoreFreeGems();
        services->currentFreeGemsWaitIntervalValue = 0;
        reload(); // a fresh hub; the kept service object stays
        frames(1);
        c.before(hub());
        watch(c.type, c.outcome);
        c.check(*this, hub());
        // Whatever the outcome, the game clock runs again, no video is pending and the status is
        // back at 0, ready for the next request.
        EXPECT_EQ(engine().time().timeScale, 1);
        EXPECT_FALSE(services->isVideoPending());
        EXPECT_EQ(services->rewardStatus, 0);
    }
}

// Covers close reports that arrive with no video pending: first before any request, then a second
// time after a video that was already rewarded.
TEST_F(ServiceObjectTest, AReportNobodyAskedForGrantsNothingAndLeavesTimeAlone) {
    loadWithServices();
    hub().currentHeartNum = 1;
    services->setVidioType(VIDEO_TYPE::RESTORE_LIVES);
    // Purpose and status are filled in by hand without calling showAds, so the missing request is
    // what has to stop the reward.
    services->rewardStatus = 1;
    // Half speed is neither the frozen 0 nor the normal 1, so a report that wrongly froze or
    // resumed the game would change it.
    engine().setTimeScale(0.5f);
    services->actionForSdkRewardDidClose();
    EXPECT_EQ(hub().currentHeartNum, 1);
    EXPECT_EQ(engine().time().timeScale, 0.5f);

    // A valid video is rewarded once; a repeated report after it does nothing.
    watch(VIDEO_TYPE::RESTORE_LIVES, tp::AdOutcome::Rewarded);
    EXPECT_EQ(hub().currentHeartNum, 5);
    // Put back to 1 so that a second reward would be seen as 5.
    hub().currentHeartNum = 1;
    services->rewardStatus = 1;
    services->actionForSdkRewardDidClose();
    EXPECT_EQ(hub().currentHeartNum, 1);
}

// The close report is called by hand with a status of 3 while a video is pending: the player gets
// nothing, but the game must not stay frozen.
TEST_F(ServiceObjectTest, AStatusNeitherWatchedNorClosedGrantsNothingButResumesPlay) {
    loadWithServices();
    hub().currentHeartNum = 1;
    tp::ScriptedAdOutcomes::instance().push(tp::AdOutcome::Rewarded);
    services->setVidioType(VIDEO_TYPE::RESTORE_LIVES);
    services->showAds(kRewardedVideoKind);
    // The scripted Rewarded is still waiting in the queue at this point, so the report below sees
    // this status and not the one from the network.
    services->rewardStatus = 3;
    services->actionForSdkRewardDidClose();
    EXPECT_EQ(hub().currentHeartNum, 1);
    EXPECT_EQ(engine().time().timeScale, 1);
    // With the request closed, the Rewarded reports delivered next find no pending video and add
    // no hearts.
    EXPECT_FALSE(services->isVideoPending());
    tp::MainThreadQueue::instance().runPending(); // the network's own reports come too late
    EXPECT_EQ(hub().currentHeartNum, 1);
}

TEST_F(ServiceObjectTest, ASecondSceneLoadKeepsTheFirstServiceObjectAndItsCountdown) {
    loadWithServices();
    services->startRestoreLives();
    // 64 frames make one second, so the lives countdown has been running for about three seconds
    // before the reload.
    frames(64 * 3);
    const float waitBefore = services->currentHeartWaitInterval();
    reload();
    // Two frames are 1/32 of a second, enough for the new scene to settle but short of another
    // whole second, so the wait can be compared for equality below.
    frames(2);
    EXPECT_EQ(mergeSuppriseController::keptInstance(), services);
    int32_t found = 0;
    // The reloaded scene brings its own JumpServices object, so a second component did exist for a
    // moment. Counting the live roots shows that the newcomer went and the first one stayed.
    for (tp::GameObject* root : engine().roots())
        if (root->isAlive() && root->getComponent<mergeSuppriseController>())
            ++found;
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(services->isRestoringLives());
    EXPECT_EQ(services->currentHeartWaitInterval(), waitBefore);
    EXPECT_EQ(services->hub.get(), &hub()) << "the new hub is the back reference";
}

TEST_F(ServiceObjectTest, ASecondFreeGemsVideoRestartsTheWaitWithoutASecondTicking) {
    loadWithServices();
    services->startRestoreFreeGems();
    frames(64 * 10);
    EXPECT_EQ(services->currentFreeGemsWaitInterval(), 1790);
    // The second start sets the wait back to 1800 and must replace the running tick. Five seconds
    // later one tick gives 1795; two ticks side by side would give 1790.
    services->startRestoreFreeGems();
    frames(64 * 5);
    EXPECT_EQ(services->currentFreeGemsWaitInterval(), 1795) << "one second a second";
}

// Time spent away is credited at the first load of a run and not again on a scene reload within
// it.
TEST_F(ServiceObjectTest, TheOfflineCreditsActOncePerRun) {
    prefs.setString("jumpLastOffTime", "-8584029892854775808"); // 2026-12-30 08:00
    prefs.setFloat("jumpLastOffTimeRestoreHeartTimeLeft", 100);
    prefs.setFloat("jumpLastOffTimeRestoreFreeGemsTimeLeft", 600);
    prefs.setInt("QcurrentHeartNum2019", 2);
    // The clock stands exactly at the stored stamp, so no time has passed and the waits come back
    // as they were stored, 100 and 600.
    auto owned = std::make_unique<tp::ManualClock>(*tp::parseIsoClock("2026-12-30T08:00:00Z"));
    // Ownership moves to the process clock on the next line; this reference lets the test advance
    // it and is valid until setProcessClock(nullptr) at the end.
    tp::ManualClock& clock = *owned;
    tp::setProcessClock(std::move(owned));
    loadWithServices();
    EXPECT_EQ(hub().currentHeartNum, 2);
    // The tolerance of 1 covers the frame that runs while loading.
    EXPECT_NEAR(services->currentHeartWaitInterval(), 100, 1);
    EXPECT_NEAR(services->currentFreeGemsWaitInterval(), 600, 1);
    // An hour is longer than both waits, so a second credit would show at once: the hearts would
    // be full and the gem wait 0.
    clock.advanceSeconds(3600);
    reload();
    frames(1);
    EXPECT_EQ(hub().currentHeartNum, 2) << "a reload is no new start";
    EXPECT_NEAR(services->currentFreeGemsWaitInterval(), 600, 1);
    tp::setProcessClock(nullptr);
}

// One return to the game: the time on the clock at the start, and what hearts and waits must be
// after the credit.
struct OfflineCase {
    const char* name;
    const char* now; // the stamp is 2026-12-30 08:00 with 100 s of hearts and 600 s of gems
    int32_t hearts;  // of 5, closed with 2
    float heartWait;
    bool heartsCountDown;
    float gemsWait;
};

// TEST_P needs a fixture with the parameter interface, while the TEST_F tests of the base class go
// on without one.
class OfflineCreditTest : public ServiceObjectTest,
                          public testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineCreditTest, TheWaitsNeverGrowAndFullHeartsShowNone) {
    const OfflineCase& c = GetParam();
    prefs.setString("jumpLastOffTime", "-8584029892854775808");
    prefs.setFloat("jumpLastOffTimeRestoreHeartTimeLeft", 100);
    prefs.setFloat("jumpLastOffTimeRestoreFreeGemsTimeLeft", 600);
    prefs.setInt("QcurrentHeartNum2019", 2);
    // Stored values and clock are set before the scene loads, since the credit is worked out
    // during loading.
    tp::setProcessClock(std::make_unique<tp::ManualClock>(*tp::parseIsoClock(c.now)));
    loadWithServices();
    // For 08:26:40 the time away is 1600 s. The hearts fill after 100, 700 and 1300 s, so 2
    // becomes 5 and the 300 s left over earn nothing.
    EXPECT_EQ(hub().currentHeartNum, c.hearts);
    EXPECT_NEAR(services->currentHeartWaitInterval(), c.heartWait, 1);
    EXPECT_EQ(services->isRestoringLives(), c.heartsCountDown);
    EXPECT_NEAR(services->currentFreeGemsWaitInterval(), c.gemsWait, 1);
    if (!c.heartsCountDown) {
        // With full hearts the 300 s left over must not appear as a running or negative time.
        EXPECT_EQ(services->convertSecToMMSS(services->currentHeartWaitInterval()), "00:00");
    }
    tp::setProcessClock(nullptr);
}

// The second case puts the clock 3600 s before the stamp. That negative span must not lengthen the
// waits to 3700 and 4200; they stay at 100 and 600. The last argument makes the case names part of
// the test names, so they must be unique and contain no spaces.
INSTANTIATE_TEST_SUITE_P(
    Closed, OfflineCreditTest,
    testing::Values(OfflineCase{"FilledPastTheLastHeart", "2026-12-30T08:26:40Z", 5, 0, false, 0},
                    OfflineCase{"StampAnHourAhead", "2026-12-30T07:00:00Z", 2, 100, true, 600}),
    [](const testing::TestParamInfo<OfflineCase>& c) { return std::string(c.param.name); });

TEST_F(ServiceObjectTest, TheStoredSwitchesSetTheVolumesAndMissingOnesAreCreatedOn) {
    prefs.setInt("music_on", 0);
    loadWithServices();
    // The fallback is 0, so reading 1 proves that loading wrote the missing switch.
    EXPECT_EQ(prefs.getInt("sound_on", 0), 1);
    EXPECT_EQ(tp::AudioListener::volume(), 1);
    // The music switch silences just its own source; the listener, which affects all sound, stays
    // at 1.
    EXPECT_EQ(engine().find("Music")->getComponent<tp::AudioSource>()->volume, 0);
    // The listener volume is global to the process, so it is put back for the tests that follow.
    tp::AudioListener::resetGlobals();
}

// Posts made while signed out are held, and the second one joins the sign-in already under way
// instead of starting another.
TEST_F(ServiceObjectTest, ScoresPostedSignedOutWaitForOneSignInThenAllGo) {
    loadWithServices();
    auto* games = tp::headlessGamesService();
    ASSERT_NE(games, nullptr);
    services->PostScoreOnLeaderBoard(12, "best");
    services->PostScoreOnLeaderBoard(3, "plays");
    EXPECT_EQ(games->signInsStarted(), 1);
    games->answerSignIn(true);
    // The answer to the sign-in arrives through the main thread queue, so the held posts do not go
    // out before this call.
    tp::MainThreadQueue::instance().runPending();
    EXPECT_TRUE(services->loginSuccessful);
    using Post = tp::HeadlessGamesService::ScorePost;
    // Held posts go out in the order in which they were made.
    EXPECT_EQ(games->scorePosts(), (std::vector<Post>{{"best", 12}, {"plays", 3}}));

    services->PostScoreOnLeaderBoard(4, "plays");
    EXPECT_EQ(games->signInsStarted(), 1) << "signed in: straight to the board";
    // The third post is there without running the queue again, because nothing has to be waited
    // for any more.
    EXPECT_EQ(games->scorePosts().size(), 3u);
}

TEST_F(ServiceObjectTest, AFailedSignInPostsNothing) {
    loadWithServices();
    auto* games = tp::headlessGamesService();
    ASSERT_NE(games, nullptr);
    // The refusal is set up before the post that starts the sign-in, so it is the answer that post
    // receives.
    games->answerSignIn(false);
    services->PostScoreOnLeaderBoard(12, "best");
    tp::MainThreadQueue::instance().runPending();
    EXPECT_FALSE(services->loginSuccessful);
    // The held score must not reach the board after a failed sign-in.
    EXPECT_TRUE(games->scorePosts().empty());
}

} // namespace
} // namespace jumping::test
