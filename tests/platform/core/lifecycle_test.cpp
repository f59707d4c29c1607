// The order of component hooks under test: wake, enable, start and disable as objects come and go.
#include "core_fixture.h"

namespace tp::core_tests {
namespace {

using Log = std::vector<std::string>;

// Adds nothing to the engine fixture; it gives these tests a suite name of their own.
class LifecycleTest : public EngineTest {};

// Suspends at once, so a handle to it would report running if the sequence had been accepted. The
// onDisable test relies on that.
Sequence waitAFrame() {
    co_await NextFrame{};
}

TEST_F(LifecycleTest, LoadedSceneWakesDepthFirstThenAnnouncesThenStarts) {
    scenes.add("first", [] {
        return sceneOf(recorded("A", recorded("A1"), recorded("A2", recorded("A2a"))),
                       recorded("B"));
    });
    // Subscribed before the load, so its entry comes ahead of A.heardLoad, whose subscription is
    // made while the scene wakes.
    engine.sceneLoaded.subscribe(
        [](const SceneInfo& info) { Recorder::log().push_back("sceneLoaded:" + info.name); });
    // A component that subscribes in its awake hears the load that created it.
    Recorder::on("A.awake", [](Recorder& r) {
        r.engine().sceneLoaded.subscribe(
            r, [](const SceneInfo&) { Recorder::log().push_back("A.heardLoad"); });
    });
    // A creation nested in a wake wakes inside the create call.
    Recorder::on("A1.awake",
                 [](Recorder& r) { r.engine().createObject("Spawned").addComponent<Recorder>(); });

    engine.loadSceneNow(0);

    // Each object gets awake and onEnable as a pair before its children get theirs. Spawned's pair
    // sits between A1.awake and A1.onEnable because A1 creates it inside its own awake.
    EXPECT_EQ(Recorder::log(),
              (Log{"A.awake", "A.onEnable", "A1.awake", "Spawned.awake", "Spawned.onEnable",
                   "A1.onEnable", "A2.awake", "A2.onEnable", "A2a.awake", "A2a.onEnable", "B.awake",
                   "B.onEnable", "sceneLoaded:first", "A.heardLoad"}));
    EXPECT_EQ(engine.activeScene().index, 0);
    EXPECT_EQ(engine.activeScene().name, "first");

    Recorder::log().clear();
    engine.runFrame(0.05f); // long enough for fixed steps
    const Log starts = entriesWith({"start"});
    // Leaves Spawned out, since the test does not fix where its start falls among those of the
    // scene; it is only counted below.
    const Log sceneStarts = [&] {
        Log found;
        for (const auto& e : starts)
            if (!e.starts_with("Spawned"))
                found.push_back(e);
        return found;
    }();
    EXPECT_EQ(sceneStarts, (Log{"A.start", "A1.start", "A2.start", "A2a.start", "B.start"}));
    EXPECT_EQ(countOf("Spawned.start"), 1);
    // Every start of the scene before the first fixed step.
    const int32_t firstFixed = positionOf("A.fixedUpdate");
    // Without a fixed step in this frame the comparisons below would have nothing to measure
    // against.
    ASSERT_GE(firstFixed, 0);
    for (const auto& e : starts)
        EXPECT_LT(positionOf(e), firstFixed) << e;
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateWakesAtOnceAndStartsNextFrame) {
    spawn("Host");
    // Gets Host's own start out of the way, so the frames below show only its regular hooks.
    engine.runFrame(0.05f);
    Recorder::on("Host.update", [](Recorder& r) {
        // Removes its own entry, so New is created in one frame and not again in the next.
        Recorder::actions().erase("Host.update");
        r.engine().createObject("New").addComponent<Recorder>();
        // Marks the moment the creation has returned. With Host.update at position u, the wake
        // must fill u + 1 and u + 2 and this entry u + 3, which proves that awake and onEnable ran
        // inside the call.
        Recorder::log().push_back("created");
    });
    Recorder::log().clear();
    engine.runFrame(0.05f);

    const int32_t update = positionOf("Host.update");
    ASSERT_GE(update, 0);
    EXPECT_EQ(positionOf("New.awake"), update + 1);
    EXPECT_EQ(positionOf("New.onEnable"), update + 2);
    EXPECT_EQ(positionOf("created"), update + 3);
    EXPECT_EQ(hooksOf("New"), (Log{"awake", "onEnable"})) << "no start in the creating frame";

    Recorder::log().clear();
    engine.runFrame(0.05f);
    ASSERT_FALSE(Recorder::log().empty());
    EXPECT_EQ(Recorder::log().front(), "New.start") << "start before anything of the next frame";
    // The frame is long enough for fixed steps, and these come before update, so the start has to
    // precede even them.
    EXPECT_LT(positionOf("New.start"), positionOf("Host.fixedUpdate"));
    const Log newHooks = hooksOf("New");
    // Guards the indexed reads below.
    ASSERT_GE(newHooks.size(), 3u);
    EXPECT_EQ(newHooks[0], "start");
    EXPECT_EQ(newHooks[1], "fixedUpdate");
    EXPECT_EQ(newHooks.back(), "lateUpdate");
}

TEST_F(LifecycleTest, ComponentAddedAtRuntimeStartsBeforeItsFirstUpdate) {
    GameObject& object = engine.createObject("Late");
    frames(2);
    // The object is already active, so awake and onEnable run before addComponent returns and
    // before the label can be set.
    Recorder& r = object.addComponent<Recorder>();
    r.label = "Added";
    // The label applies from here on: awake and onEnable were logged under the object's name.
    EXPECT_EQ(hooksOf("Late"), (Log{"awake", "onEnable"}));
    engine.runFrame(1.0f / 60);
    const Log hooks = hooksOf("Added");
    ASSERT_FALSE(hooks.empty());
    EXPECT_EQ(hooks.front(), "start");
    EXPECT_EQ(countOf("Added.update"), 1);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenFirstActivated) {
    scenes.add("first", [] {
        auto off = recorded("Off", recorded("OffChild"));
        off->setActive(false);
        return sceneOf(std::move(off), recorded("On"));
    });
    engine.loadSceneNow(0);
    frames(3);
    EXPECT_TRUE(hooksOf("Off").empty());
    EXPECT_TRUE(hooksOf("OffChild").empty());
    EXPECT_EQ(engine.find("Off"), nullptr) << "lookups see active objects only";

    // The list of roots still holds the inactive object, which the lookup by name does not return.
    GameObject* off = engine.roots().at(0);
    ASSERT_EQ(off->name(), "Off");
    Recorder::log().clear();
    // Waking reaches the child in the same call, since the child's own flag was active all along
    // and only its parent held it back.
    off->setActive(true);
    EXPECT_EQ(Recorder::log(),
              (Log{"Off.awake", "Off.onEnable", "OffChild.awake", "OffChild.onEnable"}));
    EXPECT_EQ(engine.find("OffChild"), off->child(0));

    Recorder::log().clear();
    engine.runFrame(1.0f / 60);
    // The log was emptied after the wake, so the first entry is what this frame did first for the
    // object.
    EXPECT_EQ(hooksOf("Off").front(), "start");
    EXPECT_EQ(hooksOf("OffChild").front(), "start");

    // Later activations enable again, but never wake or start twice.
    off->setActive(false);
    off->setActive(true);
    frames(2);
    // Counted since the log was last cleared, after the first activation: no second awake, the one
    // start from the frame above, and one onDisable and onEnable from switching off and on.
    EXPECT_EQ(countOf("Off.awake"), 0);
    EXPECT_EQ(countOf("Off.start"), 1);
    EXPECT_EQ(countOf("OffChild.onDisable"), 1);
    EXPECT_EQ(countOf("OffChild.onEnable"), 1);
}

TEST_F(LifecycleTest, InactiveChildOfActiveParentStaysAsleep) {
    scenes.add("first", [] {
        auto parent = recorded("Parent", recorded("Sleeper"));
        parent->child(0)->setActive(false);
        return sceneOf(std::move(parent));
    });
    engine.loadSceneNow(0);
    frames(2);
    EXPECT_EQ(countOf("Parent.start"), 1);
    EXPECT_TRUE(hooksOf("Sleeper").empty());
    engine.roots().at(0)->child(0)->setActive(true);
    EXPECT_EQ(hooksOf("Sleeper"), (Log{"awake", "onEnable"}));
}

TEST_F(LifecycleTest, ObjectDestroyedInItsOwnAwakeGetsNoFurtherCallbacks) {
    scenes.add("first", [] {
        auto dup = std::make_unique<GameObject>("Dup");
        // Two recorders on one object would log under the same name, so labels tell them apart.
        dup->addComponent<Recorder>().label = "Dup1";
        dup->addComponent<Recorder>().label = "Dup2";
        return sceneOf(std::move(dup), recorded("After"));
    });
    Recorder::on("Dup1.awake", [](Recorder& r) {
        // Destruction takes effect for the handle holder at once: isAlive is false while awake is
        // still running, and the log must show no onEnable after it.
        r.engine().destroy(&r.gameObject());
        EXPECT_FALSE(r.isAlive());
    });
    engine.loadSceneNow(0);
    EXPECT_EQ(engine.find("Dup"), nullptr);
    frames(3);

    // The component that woke is told of its destruction; its sibling never woke at all.
    EXPECT_EQ(hooksOf("Dup1"), (Log{"awake", "onDestroy", "freed"}));
    EXPECT_EQ(hooksOf("Dup2"), (Log{"freed"}));
    EXPECT_EQ(countOf("After.awake"), 1) << "the rest of the scene still wakes";
    EXPECT_EQ(countOf("After.start"), 1);
}

// A destroyed child leaves its parent's list at once; the walk must not skip the next one.
TEST_F(LifecycleTest, ChildDestroyedInItsOwnHookDoesNotCostItsSiblingTheirs) {
    scenes.add("first", [] {
        return sceneOf(recorded("Parent", recorded("Doomed"), recorded("Next"), recorded("Last")));
    });
    // Children are Doomed 0, Next 1, Last 2. Once Doomed removes itself, Next moves to 0, so a
    // walk that simply went on to index 1 would reach Last and leave Next asleep.
    Recorder::on("Doomed.awake", [](Recorder& r) { r.engine().destroy(&r.gameObject()); });
    engine.loadSceneNow(0);
    frames(1);
    // Fixed steps are filtered out because their number depends on the frame length, not on the
    // behaviour under test.
    EXPECT_EQ(withoutFixedSteps(hooksOf("Next")),
              (Log{"awake", "onEnable", "start", "update", "lateUpdate"}));
    EXPECT_EQ(countOf("Last.awake"), 1);

    // The same walk when the parent goes inactive.
    GameObject& parent = *engine.find("Parent");
    // Next is now the first child and removes itself in the middle of the disabling walk, which
    // puts Last in the same danger.
    Recorder::on("Next.onDisable", [](Recorder& r) { r.engine().destroy(&r.gameObject()); });
    parent.setActive(false);
    EXPECT_EQ(countOf("Last.onDisable"), 1);
    parent.setActive(true);
    // One enable comes from the load and one from this reactivation.
    EXPECT_EQ(countOf("Last.onEnable"), 2) << "a second enable after the skipped disable";
}

TEST_F(LifecycleTest, DisabledComponentWakesButDoesNotEnableOrStart) {
    GameObject& object = engine.createObject("Host");
    // Must come before the component is added: on an active object it would wake and enable before
    // setEnabled(false) could take hold.
    object.setActive(false);
    Recorder& r = object.addComponent<Recorder>();
    r.setEnabled(false);
    object.setActive(true);
    frames(2);
    // Waking depends on the object being active; onEnable and start also need the component's own
    // flag.
    EXPECT_EQ(hooksOf("Host"), (Log{"awake"}));
    r.setEnabled(true);
    // Enabling calls onEnable at once, while start waits for the next frame.
    EXPECT_EQ(hooksOf("Host"), (Log{"awake", "onEnable"}));
    engine.runFrame(1.0f / 60);
    EXPECT_EQ(withoutFixedSteps(hooksOf("Host")),
              (Log{"awake", "onEnable", "start", "update", "lateUpdate"}));
}

TEST_F(LifecycleTest, OnDisableSeesItsObjectAlreadyInactive) {
    GameObject& parent = engine.createObject("Parent");
    Recorder& own = spawn("Own", &parent);
    spawn("Below", &own.gameObject());
    engine.runFrame(1.0f / 60);
    // Counts the hook calls, so the test cannot pass merely because no hook ran: two for the first
    // deactivation, four after the second.
    int32_t checked = 0;
    auto expectInactive = [&](Recorder& r) {
        ++checked;
        EXPECT_FALSE(r.gameObject().activeInHierarchy()) << r.who();
        EXPECT_FALSE(r.isActiveAndEnabled()) << r.who();
        // A sequence started here would run on an inactive object.
        EXPECT_FALSE(r.startSequence(waitAFrame()).running()) << r.who();
    };
    Recorder::on("Own.onDisable", [&](Recorder& r) {
        expectInactive(r);
        // Holds only when Own itself is switched off. When an ancestor goes inactive, Own keeps
        // its own flag, which is why the action is replaced before the second round.
        EXPECT_FALSE(r.gameObject().activeSelf());
    });
    Recorder::on("Below.onDisable", expectInactive);
    own.gameObject().setActive(false);
    EXPECT_EQ(checked, 2);

    own.gameObject().setActive(true);
    // Takes the place of the action above; if both ran, the final count would be five.
    Recorder::on("Own.onDisable", expectInactive);
    parent.setActive(false); // from an ancestor
    EXPECT_EQ(checked, 4);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    GameObject& hidden = engine.createObject("Hidden");
    hidden.setActive(false);
    Recorder& mover = spawn("Mover");
    engine.runFrame(1.0f / 60);
    Recorder::log().clear();
    mover.gameObject().setParent(&hidden);
    // Moving under an inactive parent acts like a deactivation: onDisable runs inside setParent
    // and nothing is destroyed.
    EXPECT_EQ(Recorder::log(), (Log{"Mover.onDisable"}));
    mover.gameObject().setParent(nullptr);
    // Coming back enables again without a second awake or start.
    EXPECT_EQ(Recorder::log(), (Log{"Mover.onDisable", "Mover.onEnable"}));
}

} // namespace
} // namespace tp::core_tests
