// The frame loop's contract: who gets stepped, who starts, and how much fixed time one frame holds.

#include "core_fixture.h"

#include <gmock/gmock.h>
#include <tests/support/log_watch.h>

#include <cmath>

namespace tp::core_tests {
namespace {

using Log = std::vector<std::string>;

class FrameLoopTest : public EngineTest {};

struct SwitchOff {
    const char* name;
    std::function<void(Recorder&)> apply;
};

// Every way a started component leaves the loop; none of its per-frame hooks may run afterwards.
const SwitchOff kSwitchOffs[] = {
    {"component disabled", [](Recorder& r) { r.setEnabled(false); }},
    {"object deactivated", [](Recorder& r) { r.gameObject().setActive(false); }},
    {"parent deactivated", [](Recorder& r) { r.gameObject().parent()->setActive(false); }},
};

TEST_F(FrameLoopTest, AStartedComponentTakenOffTheLoopGetsNoPerFrameHooks) {
    for (const SwitchOff& off : kSwitchOffs) {
        SCOPED_TRACE(off.name);
        GameObject& parent = engine.createObject("Parent");
        Recorder& r = spawn("Stepped", &parent);
        frames(2, 0.05f); // long frames: fixed steps run in each
        ASSERT_GT(countOf("Stepped.fixedUpdate"), 0);
        ASSERT_EQ(countOf("Stepped.update"), 2);
        ASSERT_EQ(countOf("Stepped.lateUpdate"), 2);

        off.apply(r);
        Recorder::log().clear();
        frames(3, 0.05f);
        EXPECT_EQ(entriesWith({"fixedUpdate", "update", "lateUpdate"}), Log{});
        engine.destroy(&parent);
        frames(1);
        Recorder::log().clear();
    }
}

TEST_F(FrameLoopTest, ALongFrameRunsAtMostTheCappedFixedSteps) {
    spawn("Stepped");
    const int32_t cap =
        static_cast<int32_t>(std::floor(Engine::kMaxFixedTimePerFrame / Engine::kFixedStep));
    engine.runFrame(1.0f);
    EXPECT_EQ(countOf("Stepped.fixedUpdate"), cap);
    // The time cut off is dropped, not owed to the frames after.
    Recorder::log().clear();
    engine.runFrame(Engine::kFixedStep);
    EXPECT_EQ(countOf("Stepped.fixedUpdate"), 1);
}

TEST_F(FrameLoopTest, AComponentSwitchedOffInTheFrameItWasQueuedDoesNotStart) {
    for (const SwitchOff& off : kSwitchOffs) {
        SCOPED_TRACE(off.name);
        GameObject& parent = engine.createObject("Parent");
        Recorder& r = spawn("Queued", &parent);
        off.apply(r);
        frames(2);
        EXPECT_EQ(hooksOf("Queued"), (Log{"awake", "onEnable", "onDisable"}));
        engine.destroy(&parent);
        frames(1);
        Recorder::log().clear();
    }
}

// Components with only some of the per-frame hooks, logging as the recorder does.
class UpdateOnly final : public Component {
public:
    void update() override { Recorder::log().push_back(gameObject().name() + ".update"); }
};

class LateUpdateOnly final : public Component {
public:
    void lateUpdate() override { Recorder::log().push_back(gameObject().name() + ".lateUpdate"); }
};

TEST_F(FrameLoopTest, EachPhaseStepsItsComponentsInWakeOrderWhateverHooksTheOthersHave) {
    spawn("A");
    engine.createObject("B").addComponent<UpdateOnly>();
    engine.createObject("C").addComponent<LateUpdateOnly>();
    spawn("D");
    frames(1);
    Recorder::log().clear();
    frames(1);
    EXPECT_EQ(
        entriesWith({"update", "lateUpdate"}),
        (Log{"A.update", "B.update", "D.update", "A.lateUpdate", "C.lateUpdate", "D.lateUpdate"}));

    // One made during an update waits for the next frame; the order holds past a destroy.
    Recorder::on("A.update", [](Recorder& a) {
        Recorder::actions().erase("A.update");
        a.engine().destroy(a.engine().find("B"));
        a.engine().createObject("E").addComponent<UpdateOnly>();
    });
    Recorder::log().clear();
    frames(2);
    EXPECT_EQ(entriesWith({"update"}),
              (Log{"A.update", "D.update", "A.update", "D.update", "E.update"}));
}

TEST_F(FrameLoopTest, AComponentDisabledBeforeItsStartStartsOnceWhenEnabledAgain) {
    Recorder& r = spawn("Queued");
    r.setEnabled(false);
    frames(1);
    r.setEnabled(true);
    frames(2);
    EXPECT_EQ(withoutFixedSteps(hooksOf("Queued")),
              (Log{"awake", "onEnable", "onDisable", "onEnable", "start", "update", "lateUpdate",
                   "update", "lateUpdate"}));
}

TEST_F(FrameLoopTest, StartsLeftAfterTheLastRoundAreNamedAndStartNextFrame) {
    // Each start makes the next object to start, for ever.
    Recorder::on("Chain.start", [this](Recorder&) { spawn("Chain"); });
    spawn("Chain");
    {
        test_support::CapturedLog log;
        engine.runFrame(Engine::kFixedStep);
        EXPECT_EQ(countOf("Chain.start"), Engine::kStartRounds);
        EXPECT_THAT(log.errors(),
                    testing::ElementsAre(testing::AllOf(
                        testing::HasSubstr(std::to_string(Engine::kStartRounds) + " rounds"),
                        testing::HasSubstr("left 1 queued, the first Recorder on /Chain"))));
    }
    Recorder::actions().clear();
    engine.runFrame(Engine::kFixedStep);
    EXPECT_EQ(countOf("Chain.start"), Engine::kStartRounds + 1);
}

} // namespace
} // namespace tp::core_tests
