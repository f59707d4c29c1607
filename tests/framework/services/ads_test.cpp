// The rewarded videos against a fake ad network: settings, rewards, the cooldown and the cap.
#include <framework/services/ads.h>
#include <framework/services/framework_services.h>
#include <framework/services/pop_up.h>
#include <framework/utilities/dont_destroy.h>
#include <framework/utilities/utilities.h>
#include <platform/content/content_library.h>
#include <platform/core/application.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/process_statics.h>
#include <platform/maths/random.h>
#include <platform/prefs/preference_store.h>
#include <platform/services/ad_network.h>
#include <platform/services/app_settings.h>
#include <platform/services/main_thread_queue.h>
#include <platform/services/system_language.h>
#include <platform/time/clock.h>
#include <platform/tween/tween_system.h>
#include <platform/ui/graphic.h>
#include <platform/ui/ui.h>

#include <gtest/gtest.h>
#include <tests/support/log_watch.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace framework::test {
namespace {

// Drives the Ads service through a whole tp::Application whose ad network, clock, settings, random
// seed and preferences are under the test's control. A test starts or restarts the app, runs a
// frame, asks for a video, posts network events and then reads the service's flags, its play count
// and the stored preferences. Posted events are handled in a following frame, so emit() runs one
// after posting. Cooldowns run on game time, moved by frame() and run(), while the pause after the
// cap and the time spent offline follow the manual clock, moved by advanceSeconds().
constexpr const char* kKey = "test-app-key-5f3a91";

// Shows what the service asked for; events are posted as a real network would post them.
class FakeAdNetwork final : public tp::AdNetwork {
public:
    void initialise(const std::string& appKey, const tp::AdMetadata& metadata) override {
        ++initialiseCalls;
        key = appKey;
        flags = metadata;
    }
    // Matches the exact placement from the settings, so a service that asked with another name
    // would be told there is no video and the tests that expect a show would fail.
    bool isRewardedVideoAvailable(std::string_view placement) const override {
        return available && placement == "rewardvideo201901";
    }
    void showRewardedVideo(std::string_view placement) override { shows.emplace_back(placement); }
    void emit(tp::AdEventKind kind) { post(kind, "rewardvideo201901"); }

    int32_t initialiseCalls = 0;
    std::string key;
    tp::AdMetadata flags;
    bool available = true;
    std::vector<std::string> shows;
};

// The flags are texts here, while the initialise test expects booleans from the network's side, so
// the conversion between the two is covered as well.
nlohmann::ordered_json adSettings() {
    return {{"ads",
             {{"app_key", kKey},
              {"metadata", {{"is_deviceid_optout", "true"}, {"is_child_directed", "true"}}},
              {"rewarded_placement", "rewardvideo201901"}}}};
}

using tp::test_support::CapturedLog;

class AdsTest : public ::testing::Test {
protected:
    // The members, app included, are built before this body runs, but the app is not started; each
    // test starts it once the fakes are in place. Resetting the statics and clearing the queue
    // keeps singletons and undelivered events of an earlier test out of this one.
    AdsTest() {
        tp::registerUi();
        registerFrameworkUtilities();
        registerFrameworkServices();
        tp::ProcessStatics::resetAll();
        tp::MainThreadQueue::instance().clear();
        auto network = std::make_unique<FakeAdNetwork>();
        // Taken before the move, which leaves the unique_ptr empty. The ad network slot owns the
        // object from then on.
        fake = network.get();
        tp::setAdNetwork(std::move(network));
        auto manual = std::make_unique<tp::ManualClock>(*tp::parseIsoClock("2026-12-30T08:00:00Z"));
        clock = manual.get();
        tp::setProcessClock(std::move(manual));
        tp::setAppSettings(tp::AppSettings::fromJson(adSettings(), "test settings"));
        // A fixed seed makes the drawn cooldown the same on every run of a test.
        tp::seedProcessRandom(7);
    }
    // Quitting comes first because it stores the cooldown state and so still needs the service's
    // surroundings, such as the clock. The app member itself is destroyed after this body, when
    // the fakes have already been taken out of their slots.
    ~AdsTest() override {
        if (app.running())
            app.quit();
        tp::ProcessStatics::resetAll();
        tp::MainThreadQueue::instance().clear();
        tp::setAdNetwork(nullptr);
        tp::setProcessClock(nullptr);
        tp::setAppSettings({});
        tp::setSystemLanguageCode("en");
    }

    // Dereferences the singleton, so the app must have been started and the scene loaded.
    Ads& ads() { return *Ads::Instance; }
    tp::Engine& engine() { return app.engine(); }
    void frame(float dt = 1.0f / 60) { engine().runFrame(dt); }
    // Frames until about `seconds` of game time have passed.
    void run(double seconds, float dt = 1.0f / 64) {
        // With the default step of 1/64 s, which is exact in binary, run(0.5) is 32 frames and
        // run(181) is 11584, with no rounding drift from the step itself.
        const auto frames = static_cast<int32_t>(std::lround(seconds / dt));
        for (int32_t i = 0; i < frames; ++i)
            frame(dt);
    }
    // A reward that counts its payments in `paid`.
    void request() {
        Ads::ShowRewarded([this] { ++paid; });
    }
    // Posts the whole list before running one frame, so the events of a case are handled in their
    // order within that same frame.
    void emit(std::vector<tp::AdEventKind> kinds) {
        for (auto kind : kinds)
            fake->emit(kind);
        frame();
    }
    // Gives "0" for a key that was not stored, which the cap test uses to tell that a pause date
    // has been written.
    std::string storedDate(const char* key) { return prefs.getString(key, "0"); }

    FakeAdNetwork* fake = nullptr;
    tp::ManualClock* clock = nullptr;
    int32_t paid = 0;
    // Declared before app, which is built from it and content; members are destroyed in reverse
    // order, so both outlive the app. It also outlives each restart, which is what lets a test
    // carry stored values from one run into the next.
    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();
    tp::ContentLibrary content{ADS_TEST_CONTENT};
    // The callback equips the app's engine. The main-thread queue has to be among the systems,
    // since it brings the posted ad events to the service during a frame.
    tp::Application app{prefs, content, 0, [](tp::Engine& e) {
                            tp::installMainThreadQueue(e);
                            tp::installUi(e);
                            e.addSystem<tp::TweenSystem>();
                        }};
};

TEST_F(AdsTest, InitialisesOnceWithTheConfiguredKeyAndFlagsAndNeverLogsTheKey) {
    CapturedLog log;
    app.start();
    frame();
    EXPECT_EQ(fake->initialiseCalls, 1);
    EXPECT_EQ(fake->key, kKey);
    EXPECT_EQ(fake->flags,
              (tp::AdMetadata{{"is_deviceid_optout", true}, {"is_child_directed", true}}));
    // A request that fails adds the service's failure path to the captured log before it is
    // searched for the key.
    request();
    emit({tp::AdEventKind::ShowFailed});
    // The kept object survives a reload; its later copy neither starts nor initialises again.
    engine().loadScene(0);
    frame();
    frame();
    EXPECT_EQ(fake->initialiseCalls, 1);
    app.restart();
    frame();
    // A restart is a new run with its own service, so the count goes up by one more. The fake
    // keeps counting across it because it belongs to the process-wide slot and not to the app.
    EXPECT_EQ(fake->initialiseCalls, 2);
    app.quit();
    EXPECT_EQ(log.text().find(kKey), std::string::npos) << log.text();
}

// Any one setting missing leaves the service unbound, so no request may show a video: its
// reward and closing events would reach no handler and the cover would stay up for good.
TEST_F(AdsTest, MissingSettingsNameTheKeyAndShowNothing) {
    for (const char* missing : {"rewarded_placement", "metadata", "app_key"}) {
        SCOPED_TRACE(missing);
        auto settings = adSettings();
        // Takes out one entry and keeps the other two, so each pass shows that this single gap is
        // enough. The settings are replaced before the restart, so that the new run starts with
        // them.
        settings["ads"].erase(missing);
        tp::setAppSettings(tp::AppSettings::fromJson(settings, "test settings"));
        fake->shows.clear();
        CapturedLog log;
        app.restart();
        frame();
        request();
        frame();
        EXPECT_EQ(fake->initialiseCalls, 0);
        EXPECT_TRUE(fake->shows.empty());
        EXPECT_NE(log.text().find("\"ads." + std::string(missing) + "\" is missing"),
                  std::string::npos)
            << log.text();
        EXPECT_EQ(log.text().find(kKey), std::string::npos);
    }
}

TEST_F(AdsTest, FirstStartOffersAtOnceWithAWholeCooldownDrawn) {
    app.start();
    frame();
    // True means that a video may be offered, not that a countdown is running: the flag turns
    // false when a cooldown starts and true again when it ends.
    EXPECT_TRUE(ads().isRewardADCountDown);
    EXPECT_FALSE(ads().isRewardADCapped);
    EXPECT_EQ(ads().RewardADPlayCount(), 0);
}

TEST_F(AdsTest, CooldownLengthsAreWholeSecondsFrom30To179) {
    // Both start values lie outside the expected range on the far side, so the first draw replaces
    // each of them.
    int32_t lowest = 1000;
    int32_t highest = 0;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        tp::seedProcessRandom(seed);
        // The order matters: the restart first quits the previous run, which stores its state, and
        // the new run reads the store in its first frame. Deleting before the restart would let
        // the quit write the old values back.
        app.restart();
        prefs.deleteAll(); // a first start each time
        frame();
        const float total = ads().rewardADCountDownTotal;
        ASSERT_EQ(total, std::floor(total)) << "seed " << seed;
        lowest = std::min(lowest, static_cast<int32_t>(total));
        highest = std::max(highest, static_cast<int32_t>(total));
    }
    EXPECT_GE(lowest, 30);
    EXPECT_LE(highest, 179);
    // The outer bounds alone would accept a constant such as 100. These two demand that 300 seeds
    // reach near both ends of the range.
    EXPECT_LT(lowest, 40);
    EXPECT_GT(highest, 170);
}

// One list of events and the state expected after the frame that handles them. playCount counts
// reward events whether or not an action was there to pay, so it can exceed paid; offerable is
// compared with isRewardADCountDown.
struct EventCase {
    const char* name;
    std::vector<tp::AdEventKind> events;
    int32_t paid;
    int32_t playCount;
    bool offerable;
    bool stillHeld; // "closed" may come before "rewarded"
};

// The first reward event takes the stored action, so in "a stray second reward" the second one
// finds none: paid stays 1 while the count reaches 2. A failed show drops the action, so a reward
// after it counts but pays nothing. An early close keeps the action, yet starts the cooldown.
TEST_F(AdsTest, TheRewardRunsOnlyOnTheRewardEventAndAtMostOnce) {
    using K = tp::AdEventKind;
    const std::vector<EventCase> cases = {
        {"rewarded then closed", {K::Opened, K::Rewarded, K::Closed}, 1, 1, false, false},
        {"closed then rewarded", {K::Closed, K::Rewarded}, 1, 1, false, false},
        {"a stray second reward", {K::Rewarded, K::Rewarded}, 1, 2, false, false},
        {"show failed then rewarded", {K::ShowFailed, K::Rewarded}, 0, 1, false, false},
        {"closed early", {K::Opened, K::Closed}, 0, 0, false, true},
        {"show failed", {K::ShowFailed}, 0, 0, true, false},
        {"nothing but chatter",
         {K::InitSuccess, K::Available, K::Opened, K::Clicked},
         0,
         0,
         true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        paid = 0;
        app.restart();
        prefs.deleteAll(); // what the last case's quit stored
        frame();
        request();
        EXPECT_EQ(paid, 0) << "the reward ran inside the request";
        emit(c.events);
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(ads().RewardADPlayCount(), c.playCount);
        EXPECT_EQ(ads().isRewardADCountDown, c.offerable);
        EXPECT_EQ(static_cast<bool>(ads().RewardADSuccessful), c.stillHeld);
    }
}

// No request comes first, so there is no action to run; counting and cooling must depend on the
// event alone.
TEST_F(AdsTest, ARewardWithNoActionStoredStillCountsAndCools) {
    app.start();
    frame();
    emit({tp::AdEventKind::Rewarded});
    EXPECT_EQ(ads().RewardADPlayCount(), 1);
    EXPECT_FALSE(ads().isRewardADCountDown);
}

TEST_F(AdsTest, NoVideoDropsTheActionAndStartsNoCooldown) {
    app.start();
    frame();
    fake->available = false;
    request();
    // The late reward is a probe: had the request kept its action, paid would now be 1. The count
    // of 1 below shows that the event did arrive.
    emit({tp::AdEventKind::Rewarded});
    EXPECT_TRUE(fake->shows.empty());
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(ads().RewardADPlayCount(), 1);
}

// The system language code with the text and the single button label it should lead to. The
// zh-Hans row covers a language without a text of its own here, which gets the English one.
struct NoticeCase {
    const char* language;
    const char* message;
    const char* button;
};

TEST_F(AdsTest, NoVideoOrAFailedShowSaysSoInTheSystemLanguage) {
    const std::vector<NoticeCase> cases = {
        {"ko", "현재 광고를 사용할 수 없습니다.", "좋아요"},
        {"ja", "現在、広告は利用できません。", "Ok"},
        {"zh-Hans", "Ad isn't available right now.", "Ok"},
        {"en", "Ad isn't available right now.", "Ok"},
    };
    for (const bool failedShow : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.language) + (failedShow ? ", failed show" : ", none"));
            tp::setSystemLanguageCode(c.language);
            app.restart();
            frame();
            fake->available = failedShow; // a failed show had a video to try
            request();
            if (failedShow)
                emit({tp::AdEventKind::ShowFailed});
            // Gives the notice 32 frames to come up before its parts are examined.
            run(0.5);
            ASSERT_TRUE(PopUp::Instance);
            tp::GameObject* box = PopUp::Instance->popUpBox.get();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->activeInHierarchy());
            EXPECT_EQ(box->find("Details")->getComponent<tp::Text>()->text(), c.message);
            EXPECT_EQ(box->find("Submit/Label")->getComponent<tp::Text>()->text(), c.button);
            EXPECT_TRUE(box->find("Submit")->activeSelf());
            // A single-button notice: PopUp hides a button whose label is empty.
            EXPECT_FALSE(box->find("Cancel")->activeSelf());
            EXPECT_EQ(paid, 0);
        }
    }
}

// Opening the video must leave the cover up, and both outcomes, closing and failing to show, must
// take it down. The second request is made during the cooldown that the close began, which
// ShowRewarded does not look at.
TEST_F(AdsTest, TheCoverBlocksFromTheRequestToTheOutcome) {
    app.start();
    frame();
    auto* services = engine().find("Services");
    ASSERT_NE(services, nullptr);
    auto* cover = services->find("Cover");
    ASSERT_NE(cover, nullptr);
    request();
    EXPECT_TRUE(cover->activeSelf());
    emit({tp::AdEventKind::Opened});
    EXPECT_TRUE(cover->activeSelf());
    emit({tp::AdEventKind::Closed});
    EXPECT_FALSE(cover->activeSelf());
    request();
    emit({tp::AdEventKind::ShowFailed});
    EXPECT_FALSE(cover->activeSelf());
}

TEST_F(AdsTest, ARewardWhoseSceneHasGoneTouchesNothing) {
    app.start();
    frame();
    // A handle rather than a raw pointer, because it reads as empty once its object is destroyed.
    // The reload below destroys the shop, and rewardWhileAlive must then skip the action instead
    // of calling it on a dead object.
    tp::Handle<tp::GameObject> shop = engine().find("Shop");
    ASSERT_TRUE(shop);
    int32_t reached = 0;
    Ads::ShowRewarded(rewardWhileAlive(shop, [&](tp::GameObject& object) {
        object.setActive(false);
        ++reached;
    }));
    engine().loadScene(0);
    frame();
    EXPECT_FALSE(shop);
    emit({tp::AdEventKind::Rewarded, tp::AdEventKind::Closed});
    EXPECT_EQ(reached, 0);
    // The play still counts, since the count follows the event and not what the action managed to
    // do.
    EXPECT_EQ(ads().RewardADPlayCount(), 1);
}

TEST_F(AdsTest, ShowRewardedIgnoresTheCooldown) {
    app.start();
    frame();
    request();
    emit({tp::AdEventKind::Rewarded, tp::AdEventKind::Closed});
    ASSERT_FALSE(ads().isRewardADCountDown);
    request();
    EXPECT_EQ(fake->shows.size(), 2u);
}

TEST_F(AdsTest, TheCooldownEndsJustAfterItsTotalOfGameTime) {
    app.start();
    frame();
    const float total = ads().rewardADCountDownTotal;
    // Closing starts the cooldown with the total already drawn, which is why it could be read
    // beforehand. The frame inside emit() uses up 1/60 s of it at most, well within the half
    // second left on either side of the end.
    emit({tp::AdEventKind::Closed});
    run(total - 0.5);
    EXPECT_FALSE(ads().isRewardADCountDown);
    run(1.0);
    EXPECT_TRUE(ads().isRewardADCountDown);
    // A total of zero would let the next cooldown end almost at once.
    EXPECT_NE(ads().rewardADCountDownTotal, 0.0f);
}

struct ResumeCase {
    const char* name;
    double offlineSeconds;
    bool offerable;
    float total; // when not offerable
};

// The rest is what was stored less the time offline: 100 - 30 leaves 70 s, while 200 s away is
// more than the 100 s left, so a video is offerable at once.
TEST_F(AdsTest, AnInterruptedCooldownResumesAcrossARestart) {
    const std::vector<ResumeCase> cases = {
        {"30 s later", 30, false, 70},
        {"200 s later", 200, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app.restart();
        prefs.deleteAll();
        frame();
        emit({tp::AdEventKind::Closed});
        // Leave exactly 100 s on the cooldown.
        ads().rewardADCountDownTotal = 100;
        ads().rewardADCountDownElapsed = 0;
        // A frame of zero length lets the service take in the new values without using up game
        // time, so exactly 100 s remain to be stored.
        frame(0.0f);
        engine().applicationPause(true);
        // Killed while paused: the quit stores what the pause stored.
        app.quit();
        // Clears the singletons between the two runs, as the end of a process would.
        tp::ProcessStatics::resetAll();
        clock->advanceSeconds(c.offlineSeconds);
        app.start();
        frame(0.0f);
        EXPECT_EQ(ads().isRewardADCountDown, c.offerable);
        if (!c.offerable) {
            EXPECT_NEAR(ads().rewardADCountDownTotal, c.total, 1e-3);
        }
        // The stored rest is set to zero once taken over, so that it cannot be applied a second
        // time. The default of -1 would show up if the key had been removed instead.
        EXPECT_EQ(prefs.getFloat(Ads::kRemainderKey, -1), 0.0f);
    }
}

// Stored values a corrupt store can hold: a rest longer than any cooldown, a count at the
// int32 maximum.
TEST_F(AdsTest, CorruptStoredCooldownAndCountDoNotStopVideosForGood) {
    prefs.setFloat(Ads::kRemainderKey, 1e30f);
    // Last seen now means no time offline, so nothing is subtracted from the huge rest.
    prefs.setString(Ads::kLastSeenKey, tp::encodeDate(tp::processClock().localNow()));
    app.start();
    frame(0.0f);
    EXPECT_FALSE(ads().isRewardADCountDown);
    // Two seconds more than the longest cooldown of 179 s, so the stored rest must have been cut
    // down to an ordinary length.
    run(181);
    EXPECT_TRUE(ads().isRewardADCountDown);

    // One more play would overflow an int32, so the count has to stay at its maximum.
    ads().SetRewardADPlayCount(INT32_MAX);
    emit({tp::AdEventKind::Rewarded});
    EXPECT_EQ(ads().RewardADPlayCount(), INT32_MAX);
}

// The service reads the store in its first frame. A pause before that knows nothing of the stored
// cooldown and must not write over it; the clock is moved 10 s so that a freshly written date
// would differ from the old one.
TEST_F(AdsTest, APauseBeforeTheFirstFrameKeepsTheStoredCooldown) {
    prefs.setFloat(Ads::kRemainderKey, 100);
    const std::string seen = tp::encodeDate(tp::processClock().localNow());
    prefs.setString(Ads::kLastSeenKey, seen);
    app.start();
    clock->advanceSeconds(10);
    engine().applicationPause(true);
    EXPECT_EQ(prefs.getFloat(Ads::kRemainderKey, -1), 100.0f);
    EXPECT_EQ(prefs.getString(Ads::kLastSeenKey), seen);
}

TEST_F(AdsTest, AClockSetBackDoesNotLengthenTheCooldown) {
    prefs.setFloat(Ads::kRemainderKey, 100);
    // The date is written while the clock is an hour ahead, which puts it 3600 s in the future
    // after the clock goes back. Subtracting the offline time of -3600 s as it stands would turn
    // 100 s into 3700; instead the cooldown must still run at 99 s and be over at 101.
    clock->advanceSeconds(3600);
    prefs.setString(Ads::kLastSeenKey, tp::encodeDate(tp::processClock().localNow()));
    clock->advanceSeconds(-3600);
    app.start();
    frame(0.0f);
    EXPECT_FALSE(ads().isRewardADCountDown);
    run(99);
    EXPECT_FALSE(ads().isRewardADCountDown);
    run(2);
    EXPECT_TRUE(ads().isRewardADCountDown);
}

TEST_F(AdsTest, TheCapPausesOffersFor3600sAcrossRestarts) {
    // One short of the cap: the reward below makes it 50 and starts the pause.
    prefs.setInt(Ads::kPlayCountKey, 49);
    app.start();
    frame();
    request();
    emit({tp::AdEventKind::Rewarded, tp::AdEventKind::Closed});
    EXPECT_EQ(paid, 1);
    frame();
    EXPECT_TRUE(ads().isRewardADCapped);
    EXPECT_FALSE(ads().isRewardADCountDown);
    const std::string pauseBegan = storedDate(Ads::kCapBeginKey);
    EXPECT_NE(pauseBegan, "0");

    // Ten minutes later the pause still runs.
    clock->advanceSeconds(600);
    app.restart();
    frame();
    EXPECT_TRUE(ads().isRewardADCapped);
    EXPECT_FALSE(ads().isRewardADCountDown);
    EXPECT_EQ(storedDate(Ads::kCapBeginKey), pauseBegan);

    // At 3600 s it ends: the count restarts and a video is offerable at once.
    clock->advanceSeconds(3000);
    frame();
    EXPECT_FALSE(ads().isRewardADCapped);
    EXPECT_TRUE(ads().isRewardADCountDown);
    EXPECT_EQ(ads().RewardADPlayCount(), 0);
}

TEST_F(AdsTest, ARestartLongAfterThePauseBeganWithTheCountAtTheCapPausesAfresh) {
    prefs.setInt(Ads::kPlayCountKey, 50);
    app.start();
    frame();
    ASSERT_TRUE(ads().isRewardADCapped);
    const std::string firstPause = storedDate(Ads::kCapBeginKey);
    app.quit();
    // The pause runs out while the app is off. The count of 50 is still stored, so the new run
    // begins another pause with a new date instead of setting the count to 0.
    clock->advanceSeconds(7200);
    app.start();
    frame(0.0f);
    EXPECT_TRUE(ads().isRewardADCapped);
    EXPECT_FALSE(ads().isRewardADCountDown);
    EXPECT_NE(storedDate(Ads::kCapBeginKey), firstPause);
    EXPECT_EQ(ads().RewardADPlayCount(), 50);
}

// The pause began while the device clock ran a day ahead; the clock is then put right, in the
// same run or before a restart. The pause may not outlast 3600 s from then.
TEST_F(AdsTest, AClockSetBackDoesNotLengthenThePauseAfterTheCap) {
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restarted" : "same run");
        app.restart();
        prefs.deleteAll();
        prefs.setInt(Ads::kPlayCountKey, 50);
        // Moved before the first frame, so the pause is stored as beginning a day ahead. Measured
        // from that date after the clock is put right, it would last 86400 + 3600 = 90000 s.
        clock->advanceSeconds(86400);
        frame();
        ASSERT_TRUE(ads().isRewardADCapped);
        clock->advanceSeconds(-86400);
        if (restart)
            app.restart();
        // This frame meets a beginning that lies in the future and has to count from the present
        // time instead: 3599 s later the pause still runs, and 2 s after that it is over.
        frame();
        EXPECT_TRUE(ads().isRewardADCapped);
        clock->advanceSeconds(3599);
        frame();
        EXPECT_TRUE(ads().isRewardADCapped);
        clock->advanceSeconds(2);
        frame();
        EXPECT_FALSE(ads().isRewardADCapped);
        EXPECT_TRUE(ads().isRewardADCountDown);
        EXPECT_EQ(ads().RewardADPlayCount(), 0);
    }
}

TEST_F(AdsTest, StoredDatesThatAreNotNumbersReadAsNone) {
    app.start();
    const tp::DateTime fallback{12345, true};
    // "0" is read as no date, like an absent one, and "12x" must not pass as 12 through a parser
    // that stops at the first odd character.
    for (const char* text : {"0", "", "soon", "12x"}) {
        prefs.setString("date", text);
        EXPECT_EQ(Ads::ReadTimestamp("date", fallback), fallback) << text;
    }
    const tp::DateTime date = tp::processClock().localNow();
    Ads::WriteTimestamp("date", date);
    EXPECT_EQ(Ads::ReadTimestamp("date", fallback), date);
    // The encoded local date is a negative number, so the reader has to accept a leading minus
    // sign.
    EXPECT_EQ(prefs.getString("date").front(), '-');
}

TEST(AdsSource, NoKeyOrPlacementIsCompiledIn) {
    for (const char* file : {ADS_SOURCE_DIR "/ads.cpp", ADS_SOURCE_DIR "/ads.h"}) {
        std::ifstream in(file);
        // A file that failed to open would read as empty text, in which no literal is found, and
        // the test would pass without checking anything.
        ASSERT_TRUE(in) << file;
        std::stringstream text;
        text << in.rdbuf();
        for (const char* literal :
             {"rewardvideo201901", "is_deviceid_optout", "is_child_directed", "configure-me"})
            EXPECT_EQ(text.str().find(literal), std::string::npos) << file << ": " << literal;
    }
}

} // namespace
} // namespace framework::test
