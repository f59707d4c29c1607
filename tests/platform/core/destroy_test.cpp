// Destroying objects and components under test: at once, delayed, twice, and kept across loads.
#include "core_fixture.h"

namespace tp::core_tests {
namespace {

using Log = std::vector<std::string>;

// The recorder's log is static and outlives each test's engine. The base constructor empties it,
// so counts in a test start from zero even though an earlier teardown may have logged entries.
class DestroyTest : public EngineTest {};

TEST_F(DestroyTest, DereferencingAHandleToADestroyedObjectThrows) {
    Handle<GameObject> handle = &engine.createObject("Doomed");
    EXPECT_EQ((*handle).name(), "Doomed");
    engine.destroy(handle.get());
    // No frame has run since the destroy, so the handle must go by the object being marked
    // destroyed, not by its memory being gone. The empty handle after it never had a target and
    // throws the same type.
    EXPECT_THROW(*handle, std::logic_error);
    EXPECT_THROW(*Handle<GameObject>(), std::logic_error);
}

TEST_F(DestroyTest, DestroyedObjectIsAbsentAtOnceAndFreedAtTheEndOfTheFrame) {
    // Host is made before C1 and so updates first. When its action destroys C1, C1's update for
    // that frame is still due, which gives the later check that none follows something to catch.
    Recorder& host = spawn("Host");
    GameObject& parent = engine.createObject("Parent");
    Recorder& first = spawn("C1", &parent);
    first.gameObject().setTag("Enemy");
    spawn("C2", &parent);
    engine.runFrame(1.0f / 60);

    Handle<GameObject> object = &first.gameObject();
    Handle<Recorder> component = &first;
    Recorder::on("Host.update", [&](Recorder&) {
        // The recorder runs a copy of the action, so the map entry can be erased while the action
        // is still running.
        Recorder::actions().erase("Host.update");
        engine.destroy(object.get());
        EXPECT_FALSE(object);
        EXPECT_FALSE(component);
        EXPECT_EQ(engine.find("C1"), nullptr);
        EXPECT_EQ(engine.findWithTag("Enemy"), nullptr);
        EXPECT_TRUE(engine.findAllWithTag("Enemy").empty());
        EXPECT_EQ(parent.find("C1"), nullptr);
        // The child list closes up at once: C2 was the second child and now answers to index 0.
        EXPECT_EQ(parent.childCount(), 1u);
        EXPECT_EQ(parent.child(0)->name(), "C2");
        ASSERT_NE(parent.getComponentInChildren<Recorder>(), nullptr);
        EXPECT_EQ(parent.getComponentInChildren<Recorder>()->who(), "C2");
        EXPECT_EQ(countOf("C1.onDisable"), 0) << "callbacks wait for the end of the frame";
        Recorder::log().push_back("destroyed");
    });
    Recorder::log().clear();
    engine.runFrame(1.0f / 60);

    const int32_t destroyed = positionOf("destroyed");
    // A failed ASSERT_NE inside the action returns from the lambda only. The marker is then never
    // logged, and this check stops the test before -1 is used as a start index.
    ASSERT_GE(destroyed, 0);
    EXPECT_EQ(positionOf("C1.lateUpdate", static_cast<size_t>(destroyed)), -1);
    EXPECT_EQ(positionOf("C1.update", static_cast<size_t>(destroyed)), -1);
    const int32_t lastLate = positionOf("Host.lateUpdate");
    // positionOf gives -1 for a missing entry, which can never be greater than lastLate, so this
    // also proves onDisable ran. The two +1 checks then pin onDisable, onDestroy and freed as
    // neighbours, with nothing logged in between.
    EXPECT_GT(positionOf("C1.onDisable"), lastLate);
    EXPECT_EQ(positionOf("C1.onDestroy"), positionOf("C1.onDisable") + 1);
    EXPECT_EQ(positionOf("C1.freed"), positionOf("C1.onDestroy") + 1);
    (void)host;
}

TEST_F(DestroyTest, DestroyingTwiceOrFromOwnUpdateIsHarmless) {
    Recorder& self = spawn("Self");
    engine.runFrame(1.0f / 60);
    Recorder::on("Self.update", [&](Recorder& r) {
        GameObject& object = r.gameObject();
        engine.destroy(&object);
        engine.destroy(&object);
        // The cast gives the null a type, since destroy takes both objects and components.
        engine.destroy(static_cast<GameObject*>(nullptr));
        engine.destroy(&r);
        // Still in memory until the end of the frame.
        object.transform().setLocalPosition({1, 2, 3});
        EXPECT_EQ(object.name(), "Self");
    });
    Handle<GameObject> handle = &self.gameObject();
    engine.runFrame(1.0f / 60);
    EXPECT_FALSE(handle);
    engine.destroy(handle.get());
    frames(2);
    // The second update is the one that destroys the object, so no lateUpdate follows it. The
    // repeated destroys and the two extra frames must add nothing after freed.
    EXPECT_EQ(withoutFixedSteps(hooksOf("Self")),
              (Log{"awake", "onEnable", "start", "update", "lateUpdate", "update", "onDisable",
                   "onDestroy", "freed"}));
}

TEST_F(DestroyTest, ChildThenParentInOneFrameCallsEachOnce) {
    GameObject& parent = engine.createObject("Parent");
    parent.addComponent<Recorder>();
    GameObject& child = spawn("Child", &parent).gameObject();
    spawn("Grandchild", &child);
    engine.runFrame(1.0f / 60);
    // Grandchild is reached three times: through the child, through the parent, and through the
    // child again. Its hooks must still run once.
    engine.destroy(&child);
    engine.destroy(&parent);
    engine.destroy(&child);
    engine.runFrame(1.0f / 60);
    for (const char* who : {"Parent", "Child", "Grandchild"}) {
        SCOPED_TRACE(who);
        EXPECT_EQ(countOf(std::string(who) + ".onDisable"), 1);
        EXPECT_EQ(countOf(std::string(who) + ".onDestroy"), 1);
        EXPECT_EQ(countOf(std::string(who) + ".freed"), 1);
    }
    EXPECT_TRUE(engine.roots().empty());
}

TEST_F(DestroyTest, DestroyingOneComponentLeavesTheObject) {
    GameObject& object = engine.createObject("Host");
    Recorder& kept = object.addComponent<Recorder>();
    // Both recorders sit on the same object and would both log as "Host", so labels are needed to
    // tell their entries apart.
    kept.label = "Kept";
    Recorder& gone = object.addComponent<Recorder>();
    gone.label = "Gone";
    engine.runFrame(1.0f / 60);
    engine.destroy(&gone);
    EXPECT_EQ(object.getComponent<Recorder>(1), nullptr);
    EXPECT_EQ(object.getComponents<Recorder>().size(), 1u);
    engine.runFrame(1.0f / 60);
    // Lookups miss the component at once, but the component list is checked only after the frame
    // that frees it.
    EXPECT_EQ(object.components().size(), 1u);
    EXPECT_EQ(hooksOf("Gone").back(), "freed");
    // One update per frame: the removal of its neighbour must not cost the kept component a turn.
    EXPECT_EQ(countOf("Kept.update"), 2);
}

TEST_F(DestroyTest, DelayedDestroyTakesTheEarliestSchedule) {
    struct Case {
        std::vector<float> delays;
        // The earliest delay divided by 0.125, so 0.5 s gives 4 and 1.0 s gives 8. Zero means gone
        // before any frame runs. 0.125 is exact in binary, so the summed time meets each delay
        // without a rounding error that could shift the count by a frame.
        int32_t goneAfterFrame; // frames of 0.125 s
    };
    const std::vector<Case> cases = {
        {{0.5f}, 4}, {{0.5f, 1.0f}, 4}, {{1.0f, 0.5f}, 4}, {{1.0f, 1.0f, 2.0f}, 8},
        {{0.0f}, 0}, {{1.0f, 0.0f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "first delay " << c.delays.front() << ", "
                                          << c.delays.size() << " schedules");
        GameObject& object = engine.createObject("Doomed");
        Handle<GameObject> handle = &object;
        for (float delay : c.delays)
            engine.destroy(&object, delay);
        int32_t frame = 0;
        // The limit ends the loop if the object is never destroyed; the longest case needs 8
        // frames.
        while (handle && frame < 20) {
            engine.runFrame(0.125f);
            ++frame;
        }
        EXPECT_EQ(frame, c.goneAfterFrame);
        // Ten frames add 1.25 s, enough to pass every later schedule: in the 1.0, 1.0, 2.0 case
        // the clock goes from 1.0 s to 2.25 s.
        frames(10, 0.125f); // leftover schedules must be harmless
    }
}

TEST_F(DestroyTest, SceneLoadKeepsMarkedRootsWithTheirSubtree) {
    scenes.add("first",
               [] { return sceneOf(recorded("Keep", recorded("KeepChild")), recorded("Drop")); });
    scenes.add("second", [] { return sceneOf(recorded("Next")); });
    engine.loadSceneNow(0);
    engine.runFrame(1.0f / 60);

    GameObject* keep = engine.find("Keep");
    GameObject* keepChild = engine.find("KeepChild");
    ASSERT_TRUE(keep && keepChild);
    engine.dontDestroyOnLoad(*keepChild); // marks its root
    Handle<GameObject> kept = keep, keptChild = keepChild, dropped = engine.find("Drop");
    // Made in code and belonging to no scene builder, yet an unmarked root like this goes with the
    // load too.
    Handle<GameObject> loose = &engine.createObject("Loose");
    int32_t ticks = 0;
    Recorder::on("KeepChild.update", [&](Recorder&) { ++ticks; });

    engine.loadScene(1);
    EXPECT_TRUE(engine.isLoadPending());
    EXPECT_TRUE(dropped) << "a load applies at the end of the frame";
    engine.runFrame(1.0f / 60);
    EXPECT_FALSE(engine.isLoadPending());
    EXPECT_FALSE(dropped);
    EXPECT_FALSE(loose);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(keptChild);
    EXPECT_NE(engine.find("Next"), nullptr);
    EXPECT_EQ(engine.find("Drop"), nullptr);
    EXPECT_EQ(engine.activeScene().index, 1);
    EXPECT_EQ(engine.activeScene().name, "second");
    EXPECT_EQ(countOf("Drop.onDestroy"), 1);
    // Both counts must be zero: a kept subtree is not switched off and on again by the load.
    EXPECT_EQ(countOf("Keep.onDisable") + countOf("KeepChild.onDisable"), 0);

    frames(2);
    // One tick from the frame that applied the load, as updates run before it, and two from the
    // frames after.
    EXPECT_EQ(ticks, 3) << "the kept object goes on updating";
    // Keep and Next; KeepChild stays under Keep and is no root.
    EXPECT_EQ(engine.roots().size(), 2u);
}

} // namespace
} // namespace tp::core_tests
