// The ad stand-ins under test: the headless network's scripted outcomes and the desktop overlay.
#include <platform/core/engine.h>
#include <platform/desktop/desktop_ad_overlay.h>
#include <platform/prefs/preference_store.h>
#include <platform/services/ad_outcomes.h>
#include <platform/services/headless_ad_network.h>
#include <platform/services/main_thread_queue.h>
#include <platform/ui/ui.h>

#include <gtest/gtest.h>
#include <tests/support/empty_scenes.h>

#include <optional>
#include <string>
#include <vector>

namespace tp {
namespace {

using Kinds = std::vector<AdEventKind>;

// Each name is followed by ", ", the last one too: Opened and Closed come out as two names with a
// trailing separator. The text only goes into failure messages, so the tail does no harm.
std::string shown(const Kinds& kinds) {
    std::string text;
    for (AdEventKind kind : kinds)
        text += std::string(adEventName(kind)) + ", ";
    return text;
}

// Records what a network reports, as the main thread hears it.
class AdEventLog {
public:
    // The handler keeps this object's address, so a log must stay where it was built for as long
    // as the network can report. The fixtures build it in place, after the network it listens to.
    explicit AdEventLog(AdNetwork& network) {
        network.events.subscribe([this](const AdEvent& e) { events.push_back(e); });
    }
    // Drops the placements so that a whole run of events, order included, can be compared in one
    // check.
    Kinds kinds() const {
        Kinds all;
        for (const auto& e : events)
            all.push_back(e.kind);
        return all;
    }
    std::vector<AdEvent> events;
};

class HeadlessAdNetworkTest : public testing::Test {
protected:
    // Outcomes and queue are shared by the whole process, so what an earlier test left in them
    // would play into this one.
    HeadlessAdNetworkTest() {
        ScriptedAdOutcomes::instance().clear();
        MainThreadQueue::instance().clear();
    }
    // A test may end with an outcome still queued, as the one that shows before initialise does.
    ~HeadlessAdNetworkTest() override { ScriptedAdOutcomes::instance().clear(); }

    HeadlessAdNetwork network;
    AdEventLog log{network};
};

TEST_F(HeadlessAdNetworkTest, EachScriptedOutcomePlaysItsEvents) {
    struct Case {
        const char* name;
        // Empty means that nothing is pushed before the show.
        std::optional<AdOutcome> queued;
        bool available;
        Kinds want;
    };
    using K = AdEventKind;
    const std::vector<Case> cases = {
        {"rewarded", AdOutcome::Rewarded, true, {K::Opened, K::Rewarded, K::Closed}},
        {"closed", AdOutcome::Closed, true, {K::Opened, K::Closed}},
        {"failed", AdOutcome::Failed, true, {K::ShowFailed}},
        {"nothing queued", std::nullopt, true, {K::ShowFailed}},
    };
    network.initialise("app-key", {{"do_not_sell", false}});
    // The network reports through the queue, so the log stays empty until this runs.
    MainThreadQueue::instance().runPending();
    ASSERT_EQ(log.kinds(), (Kinds{K::InitSuccess, K::Available}));

    for (const auto& c : cases) {
        // Drops the two start-up events in the first round and the previous case's events after
        // that.
        log.events.clear();
        if (c.queued)
            ScriptedAdOutcomes::instance().push(*c.queued);
        // Availability does not look at the script: with nothing queued the network still says
        // yes, and only the show fails.
        EXPECT_EQ(network.isRewardedVideoAvailable("DoubleReward"), c.available) << c.name;
        network.showRewardedVideo("DoubleReward");
        EXPECT_TRUE(log.events.empty()) << c.name << ": heard inside the call";
        MainThreadQueue::instance().runPending();
        EXPECT_EQ(log.kinds(), c.want) << c.name << ": got " << shown(log.kinds());
        for (const auto& e : log.events)
            EXPECT_EQ(e.placement, "DoubleReward") << c.name;
        // A show uses up its outcome. One left behind would be played by the next case instead of
        // its own.
        EXPECT_TRUE(ScriptedAdOutcomes::instance().empty()) << c.name;
    }
}

// A show before initialise also reports ShowFailed, just like a show with nothing queued. What
// tells them apart is the outcome, which must still be there for a later show.
TEST_F(HeadlessAdNetworkTest, ShowBeforeInitialiseFailsAndKeepsTheOutcome) {
    ScriptedAdOutcomes::instance().push(AdOutcome::Rewarded);
    EXPECT_FALSE(network.isRewardedVideoAvailable("x"));
    network.showRewardedVideo("x");
    MainThreadQueue::instance().runPending();
    EXPECT_EQ(log.kinds(), Kinds{AdEventKind::ShowFailed});
    EXPECT_FALSE(ScriptedAdOutcomes::instance().empty());
}

TEST_F(HeadlessAdNetworkTest, ANewRunDropsWhatTheLastOneLeftQueued) {
    network.initialise("k", {});
    // Comes before the queue runs, while the events of initialise are still waiting in it.
    network.resetRun();
    MainThreadQueue::instance().runPending();
    EXPECT_TRUE(log.events.empty()); // the old run's listener is gone too
    EXPECT_FALSE(network.initialised());
}

// The overlay on an engine with the canvas, driven through the engine's input; no window.
class DesktopAdOverlayTest : public testing::Test {
protected:
    DesktopAdOverlayTest() {
        MainThreadQueue::instance().clear();
        registerUi();
        registerDesktop();
        // Lets the engine's frames run the queue, which is why these tests call frames() where the
        // headless ones call runPending().
        installMainThreadQueue(engine);
        installUi(engine);
        // Taps are given in these pixels, so {270, 480} is the middle of the screen.
        engine.input().setScreenSize(540, 960);
        overlay.initialise("desktop-key", {});
        // Delivers the events of initialise, which are then cleared so that each test starts with
        // an empty log.
        frames();
        log.events.clear();
    }

    // The fixed step turns counts into time: 60 frames are one second, whatever the speed of the
    // machine.
    void frames(int32_t count = 1) {
        for (int32_t i = 0; i < count; ++i)
            engine.runFrame(1.0f / 60);
    }
    // Press and release get a frame each, so the UI sees the pointer held down before it is let
    // go.
    void tap(Vec2 at) {
        engine.input().queuePointer(PointerAction::Down, at);
        frames();
        engine.input().queuePointer(PointerAction::Up, at);
        frames();
    }
    // Null while no overlay is up, so callers check before they use the result.
    GameObject* part(const char* path) const {
        GameObject* root = overlay.overlay();
        return root ? root->find(path) : nullptr;
    }
    std::string countdownText() const {
        GameObject* countdown = part("Countdown");
        return countdown ? countdown->getComponent<Text>()->text() : "<none>";
    }

    // The engine is given the preferences and scenes, and the log its overlay, so the order of
    // these members matters: each is built before what uses it and destroyed after it.
    PreferenceStore prefs = PreferenceStore::inMemory();
    test_support::EmptyScenes scenes;
    Engine engine{prefs, &scenes};
    DesktopAdOverlay overlay;
    AdEventLog log{overlay};
};

TEST_F(DesktopAdOverlayTest, RewardsAfterTheCountdownEvenWithTimeStopped) {
    engine.setTimeScale(0); // games often stop time while a video plays
    overlay.showRewardedVideo("Revive");
    EXPECT_FALSE(overlay.isRewardedVideoAvailable("Revive"));
    frames();
    ASSERT_EQ(log.kinds(), Kinds{AdEventKind::Opened});
    ASSERT_NE(overlay.overlay(), nullptr);
    EXPECT_EQ(countdownText(), "5");

    // With the frame before, about 2.5 of the 5 seconds have passed. The 2.5 that remain read as
    // "3".
    frames(150);
    EXPECT_EQ(countdownText(), "3");
    EXPECT_EQ(log.kinds(), Kinds{AdEventKind::Opened}) << "nothing more until the end";

    // Brings the total to 311 frames, about 5.2 seconds, just past the end of the countdown.
    frames(160);
    EXPECT_EQ(log.kinds(), (Kinds{AdEventKind::Opened, AdEventKind::Rewarded, AdEventKind::Closed}))
        << shown(log.kinds());
    EXPECT_EQ(log.events.back().placement, "Revive");
    EXPECT_EQ(overlay.overlay(), nullptr);
    // A null pointer from the overlay does not prove that the object has left the engine, so it is
    // looked up by name as well.
    EXPECT_EQ(engine.find(DesktopAdOverlay::kRootName), nullptr);
    EXPECT_TRUE(overlay.isRewardedVideoAvailable("Revive"));
}

TEST_F(DesktopAdOverlayTest, CloseButtonEndsItEarlyWithoutReward) {
    // A game button under the overlay must not take the presses meant for the video.
    GameObject& gameCanvas = engine.createObject("GameCanvas");
    gameCanvas.addComponent<RectTransform>();
    // A game may raise its own canvas; the overlay has to lie above this one too.
    gameCanvas.addComponent<Canvas>().setSortingOrder(100);
    GameObject& under = engine.createObject("Under", &gameCanvas);
    RectTransform& underRect = under.addComponent<RectTransform>();
    // Anchors at opposite corners with no extra size stretch the button over the whole canvas, so
    // a tap anywhere would hit it if the overlay let it through.
    underRect.setAnchorMin({0, 0});
    underRect.setAnchorMax({1, 1});
    underRect.setSizeDelta({0, 0});
    under.addComponent<Image>();
    int32_t underClicks = 0;
    under.addComponent<Button>().clicked.subscribe([&] { ++underClicks; });

    overlay.showRewardedVideo("Revive");
    frames(2);
    tap({270, 480});
    EXPECT_EQ(underClicks, 0);

    GameObject* close = part("Close");
    ASSERT_NE(close, nullptr);
    const auto at = engine.screenPointOf(*close);
    ASSERT_TRUE(at);
    // Screen y grows upwards, so more than 480 of 960 is the upper half.
    EXPECT_GT(at->y, 480) << "the close button sits at the top";
    tap(*at);
    frames();
    EXPECT_EQ(log.kinds(), (Kinds{AdEventKind::Opened, AdEventKind::Closed})) << shown(log.kinds());
    EXPECT_EQ(overlay.overlay(), nullptr);
    EXPECT_EQ(underClicks, 0);

    // 400 frames are over 6 seconds, longer than the full countdown.
    frames(400); // no late reward from the countdown
    EXPECT_EQ(log.kinds().size(), 2u);
    // The same tap as before now counts, which shows that the overlay had stopped the first one
    // and that the button was in reach all along.
    tap({270, 480});
    EXPECT_EQ(underClicks, 1);
}

// The refused show must leave the running one alone: "a" stays opened, and only "b" is reported as
// failed.
TEST_F(DesktopAdOverlayTest, ASecondShowWhileOneIsOnFails) {
    overlay.showRewardedVideo("a");
    overlay.showRewardedVideo("b");
    frames();
    ASSERT_EQ(log.kinds(), (Kinds{AdEventKind::Opened, AdEventKind::ShowFailed}));
    EXPECT_EQ(log.events[1].placement, "b");
}

} // namespace
} // namespace tp
