// Multicast events under test: owners destroyed, unsubscribing during a raise.
#include "core_fixture.h"

#include <platform/core/event.h>

namespace tp::core_tests {
namespace {

class EventTest : public EngineTest {};

// The raised values 1, 10 and 100 fill separate digits, so each sum shows which raises were heard:
// 111 is all three, 1 only the one before the destroy.
TEST_F(EventTest, DestroyedOwnersSubscriberIsNeverCalled) {
    Event<int32_t> event;
    Recorder& owner = spawn("Owner");
    int32_t owned = 0, unowned = 0;
    event.subscribe(owner, [&](int32_t v) { owned += v; });
    event.subscribe([&](int32_t v) { unowned += v; });
    event.raise(1);
    engine.destroy(&owner.gameObject());
    event.raise(10); // before the owner's memory goes
    engine.runFrame(1.0f / 60);
    event.raise(100); // after
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(unowned, 111);
}

TEST_F(EventTest, SceneLoadedSkipsSubscribersDestroyedByTheLoad) {
    scenes.add("first", [] { return sceneOf(recorded("Old")); });
    scenes.add("second", [] { return sceneOf(recorded("New")); });
    engine.loadSceneNow(0);
    int32_t heard = 0;
    // Subscribed after the first load, so only the second could be counted. That load destroys
    // Old, the owner, before the event reaches its subscribers.
    engine.sceneLoaded.subscribe(*engine.find("Old")->getComponent<Recorder>(),
                                 [&](const SceneInfo&) { ++heard; });
    engine.loadSceneNow(1);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(engine.sceneLoaded.hasSubscribers());
}

TEST_F(EventTest, UnsubscribingDuringARaiseIsSafe) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared ahead of the handlers because they capture the ids by reference; each id is filled
    // in only once its subscribe returns.
    Event<>::Id second = 0, self = 0;
    event.subscribe([&] {
        calls.push_back("first");
        event.unsubscribe(second);
    });
    second = event.subscribe([&] { calls.push_back("second"); });
    self = event.subscribe([&] {
        calls.push_back("self");
        event.unsubscribe(self);
        event.subscribe([&] { calls.push_back("added"); });
    });
    event.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}))
        << "one removed mid-raise is skipped; one added mid-raise waits for the next";
    calls.clear();
    event.raise();
    // The first handler unsubscribes the same id again here, so removing one already gone must do
    // nothing. "added" appears once because the handler that subscribes it ran only once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventTest, HandlerMayDestroyItsOwnOwner) {
    Event<> event;
    Recorder& owner = spawn("Owner");
    int32_t calls = 0;
    event.subscribe(owner, [&] {
        ++calls;
        engine.destroy(&owner.gameObject());
    });
    // The three raises meet the owner alive, destroyed but still in memory, and freed. Only the
    // first may call the handler, which uses the owner by reference.
    event.raise();
    event.raise();
    engine.runFrame(1.0f / 60);
    event.raise();
    EXPECT_EQ(calls, 1);
}

TEST_F(EventTest, HasSubscribersFollowsSubscriptionsAndOwners) {
    Event<int32_t> event;
    EXPECT_FALSE(event.hasSubscribers());
    const auto id = event.subscribe([](int32_t) {});
    EXPECT_TRUE(event.hasSubscribers());
    event.unsubscribe(id);
    EXPECT_FALSE(event.hasSubscribers());

    Recorder& a = spawn("A");
    Recorder& b = spawn("B");
    event.subscribe(a, [](int32_t) {});
    event.subscribe(a, [](int32_t) {});
    event.subscribe(b, [](int32_t) {});
    // Must drop both subscriptions of A. A stays alive to the end, so one left behind would make
    // the last check fail, while B's keeps the next one true.
    event.unsubscribeAll(a);
    EXPECT_TRUE(event.hasSubscribers());
    engine.destroy(&b.gameObject());
    EXPECT_FALSE(event.hasSubscribers()) << "a destroyed owner counts as gone at once";
}

} // namespace
} // namespace tp::core_tests
