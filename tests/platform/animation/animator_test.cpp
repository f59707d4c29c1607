// An animator's step under test: transitions, triggers, events, speeds, curves and what it shows.
#include "animation_fixture.h"

#include <tests/support/log_watch.h>

#include <functional>

namespace tp::animation_tests {
namespace {

using Strings = std::vector<std::string>;

// ---------------------------------------------------------------- transitions

std::string twoStatesWith(const std::string& conditions) {
    // The conditions text is pasted in as the whole JSON array of the one transition, A to B. No
    // exit time is given, so the conditions alone decide the move. No default state is named
    // either, and the animator starts in A, the first one listed. Only "nb" has a written default,
    // which lets a case test for "false" from a parameter that begins true.
    return R"({"parameters": [{"name": "b", "type": "bool"},
                              {"name": "nb", "type": "bool", "default": true},
                              {"name": "t", "type": "trigger"},
                              {"name": "i", "type": "int"},
                              {"name": "f", "type": "float"}],
               "states": [{"name": "A", "length": 1, "loop": true},
                          {"name": "B", "length": 1, "loop": true}],
               "transitions": [{"from": "A", "to": "B", "conditions": )" +
           conditions + "}]}";
}

// One row of the table below. The act runs after the animator is spawned and before its first
// step, and moves tells whether that single step must end in B.
struct ConditionCase {
    const char* label;
    const char* conditions;
    std::function<void(Animator&)> act;
    bool moves;
};

// Every row spawns another "Hero" into the same engine and the earlier ones keep running. They
// don't disturb each other, because parameters are set on one animator and the check reads that
// same animator. A frame of 1/60 s is far shorter than the 1 s clips, so reaching B can only come
// from the conditions.
TEST_F(AnimationTest, TransitionsFollowTheirConditions) {
    const auto nothing = [](Animator&) {};
    // Rows come in pairs around a limit where it matters: "greater 2" moves at 3 and stays at 2,
    // so the comparison is strict. The float values 0.5, 0.75 and 1.5 are exact in binary, which
    // makes the equality rows reliable.
    const std::vector<ConditionCase> cases = {
        {"bool true, set", R"([{"parameter": "b", "mode": "true"}])",
         [](Animator& a) { a.setBool("b", true); }, true},
        {"bool true, unset", R"([{"parameter": "b", "mode": "true"}])", nothing, false},
        {"bool true, set by hash", R"([{"parameter": "b", "mode": "true"}])",
         [](Animator& a) { a.setBool(Animator::stringToHash("b"), true); }, true},
        {"bool false, cleared", R"([{"parameter": "nb", "mode": "false"}])",
         [](Animator& a) { a.setBool("nb", false); }, true},
        {"bool false, default true", R"([{"parameter": "nb", "mode": "false"}])", nothing, false},
        {"trigger set", R"([{"parameter": "t", "mode": "set"}])",
         [](Animator& a) { a.setTrigger("t"); }, true},
        {"trigger set then reset", R"([{"parameter": "t", "mode": "set"}])",
         [](Animator& a) {
             // Both calls come before any step, so the transition finds the trigger already
             // cleared.
             a.setTrigger("t");
             a.resetTrigger("t");
         },
         false},
        {"int greater, above", R"([{"parameter": "i", "mode": "greater", "value": 2}])",
         [](Animator& a) { a.setInteger("i", 3); }, true},
        {"int greater, equal", R"([{"parameter": "i", "mode": "greater", "value": 2}])",
         [](Animator& a) { a.setInteger("i", 2); }, false},
        {"int less", R"([{"parameter": "i", "mode": "less", "value": 0}])",
         [](Animator& a) { a.setInteger("i", -1); }, true},
        {"int equals, equal", R"([{"parameter": "i", "mode": "equals", "value": 5}])",
         [](Animator& a) { a.setInteger(Animator::stringToHash("i"), 5); }, true},
        {"int equals, other", R"([{"parameter": "i", "mode": "equals", "value": 5}])",
         [](Animator& a) { a.setInteger("i", 4); }, false},
        {"int notEquals, default", R"([{"parameter": "i", "mode": "notEquals", "value": 0}])",
         nothing, false},
        {"int notEquals, changed", R"([{"parameter": "i", "mode": "notEquals", "value": 0}])",
         [](Animator& a) { a.setInteger("i", 1); }, true},
        {"float greater, above", R"([{"parameter": "f", "mode": "greater", "value": 0.5}])",
         [](Animator& a) { a.setFloat("f", 0.75f); }, true},
        {"float greater, equal", R"([{"parameter": "f", "mode": "greater", "value": 0.5}])",
         [](Animator& a) { a.setFloat("f", 0.5f); }, false},
        {"float less, default", R"([{"parameter": "f", "mode": "less", "value": 0.5}])", nothing,
         true},
        {"float equals", R"([{"parameter": "f", "mode": "equals", "value": 1.5}])",
         [](Animator& a) { a.setFloat(Animator::stringToHash("f"), 1.5f); }, true},
        {"float notEquals, default", R"([{"parameter": "f", "mode": "notEquals", "value": 0}])",
         nothing, false},
        {"all conditions, one holds",
         R"([{"parameter": "b", "mode": "true"}, {"parameter": "i", "mode": "greater", "value": 0}])",
         [](Animator& a) { a.setBool("b", true); }, false},
        {"all conditions, both hold",
         R"([{"parameter": "b", "mode": "true"}, {"parameter": "i", "mode": "greater", "value": 0}])",
         [](Animator& a) {
             // The same conditions with only "b" set stay in A in the row above, so a list of
             // conditions is joined by "and".
             a.setBool("b", true);
             a.setInteger("i", 1);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Animator& animator = spawn(twoStatesWith(c.conditions));
        c.act(animator);
        EXPECT_TRUE(animator.isInState("A")); // nothing moves before a step
        engine.runFrame(1.0f / 60);
        EXPECT_EQ(animator.currentStateName(), c.moves ? "B" : "A");
    }
}

// Exit times are fractions of the clip that go on counting past 1 on a looping state. Intro leaves
// at 0.5 without any condition. Loop needs both 1.5 passes and "go".
TEST_F(AnimationTest, ExitTimeHoldsATransitionUntilThatFractionOfTheClip) {
    Animator& animator = spawn(R"({
        "parameters": [{"name": "go", "type": "bool"}],
        "states": [{"name": "Intro", "length": 1},
                   {"name": "Loop", "length": 1, "loop": true},
                   {"name": "Out", "length": 1}],
        "transitions": [{"from": "Intro", "to": "Loop", "exitTime": 0.5, "duration": 0.25},
                        {"from": "Loop", "to": "Out", "exitTime": 1.5,
                         "conditions": [{"parameter": "go", "mode": "true"}]}]})");
    engine.runFrame(0.25f);
    EXPECT_TRUE(animator.isInState("Intro"));
    // This step brings Intro to exactly 0.5, which is enough to leave. The transition's duration
    // of 0.25 doesn't hold the state change back: Loop is current at once and starts from 0, with
    // nothing carried over from Intro.
    engine.runFrame(0.25f);
    EXPECT_TRUE(animator.isInState("Loop"));
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);

    // The condition holds from the start; the exit time (into the second pass) still waits.
    animator.setBool("go", true);
    // Five steps give 5 x 0.25 = 1.25, a value over 1 since normalized time doesn't wrap with the
    // loop. The sixth step reaches 1.5 and leaves.
    frames(5, 0.25f);
    EXPECT_TRUE(animator.isInState("Loop"));
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1.25f);
    engine.runFrame(0.25f);
    EXPECT_TRUE(animator.isInState("Out"));
}

// The any-state transition is written last, yet it wins over A to B when both could be taken.
// While its target is already current it is skipped, and its trigger is left unspent.
TEST_F(AnimationTest, AnyStateTransitionsComeFirstAndDoNotReenterTheirTarget) {
    Animator& animator = spawn(R"({
        "parameters": [{"name": "go", "type": "bool"}, {"name": "hit", "type": "trigger"}],
        "states": [{"name": "A", "length": 1, "loop": true},
                   {"name": "B", "length": 1, "loop": true},
                   {"name": "Hurt", "length": 1}],
        "transitions": [{"from": "A", "to": "B",
                         "conditions": [{"parameter": "go", "mode": "true"}]},
                        {"from": "Hurt", "to": "A", "exitTime": 1},
                        {"from": "any state", "to": "Hurt",
                         "conditions": [{"parameter": "hit", "mode": "set"}]}]})");
    // Both transitions out of A are ready in the same step, so the state after it shows which of
    // the two is tried first.
    animator.setBool("go", true);
    animator.setTrigger("hit");
    engine.runFrame(0.25f);
    EXPECT_TRUE(animator.isInState("Hurt"));
    EXPECT_FALSE(animator.getBool("hit"));

    engine.runFrame(0.25f);
    // Hurt is current with its time at 0.25 when the trigger is set again. The next step just
    // carries the clip on to 0.5.
    animator.setTrigger("hit");
    engine.runFrame(0.25f);
    EXPECT_TRUE(animator.isInState("Hurt"));
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f); // not restarted
    EXPECT_TRUE(animator.getBool("hit"));             // and the trigger still waits

    // The waiting trigger has to be cleared by hand. Left set, it could send the animator back to
    // Hurt as soon as A is current again.
    animator.resetTrigger("hit");
    frames(2, 0.25f); // Hurt ends, back to A
    // The bool "go" is still true here, but the step that enters A doesn't also go on to B. One
    // step takes one transition, and the next frame makes the second move.
    EXPECT_TRUE(animator.isInState("A"));
    engine.runFrame(0.25f);
    EXPECT_TRUE(animator.isInState("B"));
    animator.setTrigger("hit");
    engine.runFrame(0.25f);
    EXPECT_TRUE(animator.isInState("Hurt")); // from B as well
}

// Both directions wait on the same trigger, so one setTrigger must give one move and not a bounce
// back on the next step.
TEST_F(AnimationTest, ATriggerIsConsumedByTheOneTransitionThatUsesIt) {
    Animator& animator = spawn(R"({
        "parameters": [{"name": "t", "type": "trigger"}, {"name": "unused", "type": "trigger"}],
        "states": [{"name": "A", "length": 1, "loop": true},
                   {"name": "B", "length": 1, "loop": true}],
        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "t", "mode": "set"}]},
                        {"from": "B", "to": "A", "conditions": [{"parameter": "t", "mode": "set"}]}]
    })");
    animator.setTrigger("t");
    animator.setTrigger("unused");
    // If the trigger stayed set, the state would flip on each of the five steps and end in B as
    // well. The cleared flag read below is therefore the part that shows the trigger was used up.
    frames(5, 1.0f / 60);
    EXPECT_TRUE(animator.isInState("B"));
    EXPECT_FALSE(animator.getBool("t"));
    EXPECT_TRUE(animator.getBool("unused")); // no transition took it

    // A second set, this time by hash, starts from B and takes the opposite transition.
    animator.setTrigger(Animator::stringToHash("t"));
    frames(5, 1.0f / 60);
    EXPECT_TRUE(animator.isInState("A"));
}

// ---------------------------------------------------------------- events

const char* kLoopWithEvents = R"({
    "states": [{"name": "Loop", "length": 1, "loop": true,
                "events": [{"time": 0.5, "method": "Hit", "int": 7},
                           {"time": 0, "method": "Step"}]}]})";

// The events are written with 0.5 before 0, but they must fire in order of time. An event at the
// very time a step reaches belongs to that step: "Hit" comes with the frame that ends at 0.5.
TEST_F(AnimationTest, EventsFireOncePerLoopAtTheirTime) {
    spawn(kLoopWithEvents);
    engine.runFrame(0.25f);
    EXPECT_EQ(Receiver::log(), Strings{"Step"}); // time 0 fires on entry
    engine.runFrame(0.25f);
    EXPECT_EQ(Receiver::log(), (Strings{"Step", "Hit:7"}));
    frames(6, 0.25f); // to 2 s: the loop starts at 1 and 2 fire, the middle at 1.5
    EXPECT_EQ(Receiver::log(), (Strings{"Step", "Hit:7", "Step", "Hit:7", "Step"}));
}

// One long step has to replay everything it crosses, in order: from 0 to 2.5 that is 0, 0.5, 1,
// 1.5, 2 and 2.5, three of each kind.
TEST_F(AnimationTest, AFrameSpanningLoopEndsFiresEveryPassedEvent) {
    spawn(kLoopWithEvents);
    engine.runFrame(2.5f);
    EXPECT_EQ(Receiver::log(), (Strings{"Step", "Hit:7", "Step", "Hit:7", "Step", "Hit:7"}));
    // The step to 2.75 crosses no event. The "Hit" that fell exactly on the end of the long frame
    // must not fire a second time here.
    engine.runFrame(0.25f);
    EXPECT_EQ(Receiver::count("Step"), 3);
    engine.runFrame(0.25f); // 3.0: the next loop start
    EXPECT_EQ(Receiver::count("Step"), 4);
    EXPECT_EQ(Receiver::count("Hit:7"), 3);
}

TEST_F(AnimationTest, EventsCarryTheirArgumentsAndAHeldClipFiresOnce) {
    spawn(R"({"states": [{"name": "Once", "length": 1, "events": [
        {"time": 0.1, "method": "Step"},
        {"time": 0.2, "method": "Hit", "int": -3},
        {"time": 0.3, "method": "Scale", "float": 1.5},
        {"time": 0.4, "method": "Say", "string": "hi"},
        {"time": 1, "method": "Step"}]}]})");
    // Twelve frames are 3 s of a 1 s clip that doesn't loop. The first frame passes 0.1 and 0.2,
    // the second 0.3 and 0.4, the fourth reaches the event at the very end. The remaining eight
    // add nothing, although the clip stays held at that end.
    frames(12, 0.25f);
    EXPECT_EQ(Receiver::log(), (Strings{"Step", "Hit:-3", "Scale:1.5", "Say:hi", "Step"}));
}

TEST_F(AnimationTest, AnEventThatDestroysItsObjectStopsTheRest) {
    spawn(R"({"states": [{"name": "A", "length": 1, "loop": true, "events": [
        {"time": 0.25, "method": "Vanish"}, {"time": 0.5, "method": "Step"}]}]})");
    // A single frame of 1 s covers both events. "Vanish" destroys the hero at 0.25, so the event
    // at 0.5 has no receiver left and must be dropped within the same step.
    engine.runFrame(1);
    engine.runFrame(1);
    EXPECT_EQ(Receiver::log(), Strings{"Vanish"});
    // The destroyed object's animator must also leave the system's count, or later frames would go
    // on stepping it.
    EXPECT_EQ(engine.system<AnimationSystem>()->animatorCount(), 0);
}

// ---------------------------------------------------------------- speed and time scale

TEST_F(AnimationTest, TimeScaleZeroAndSpeedZeroFreezeEverything) {
    // "go" gives the frozen animator a transition it could take, and the event at time 0 would
    // show up as a second "Step" if the state were entered anew.
    const std::string controller = R"({
        "parameters": [{"name": "go", "type": "bool"}],
        "states": [{"name": "A", "length": 1, "loop": true,
                    "events": [{"time": 0, "method": "Step"}]},
                   {"name": "B", "length": 1}],
        "transitions": [{"from": "A", "to": "B",
                         "conditions": [{"parameter": "go", "mode": "true"}]}]})";
    for (const bool bySpeed : {false, true}) {
        SCOPED_TRACE(bySpeed ? "speed 0" : "time scale 0");
        // The log is static and shared by all receivers, so the second pass has to empty it before
        // counting its own events.
        Receiver::log().clear();
        Animator& animator = spawn(controller);
        engine.runFrame(0.25f);
        if (bySpeed)
            animator.speed = 0;
        else
            engine.setTimeScale(0);
        // The condition is met while time stands still. Eight frames later A must still be
        // current: freezing stops transitions as well as clip time.
        animator.setBool("go", true);
        frames(8, 0.25f);
        EXPECT_TRUE(animator.isInState("A"));
        EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.25f);
        EXPECT_EQ(Receiver::count("Step"), 1);

        // Both settings are restored whichever one was changed. "go" is still true, so the first
        // running step makes the move that was held back.
        animator.speed = 1;
        engine.setTimeScale(1);
        engine.runFrame(0.25f);
        EXPECT_TRUE(animator.isInState("B"));
        // Destroyed here so that the first pass's hero isn't still running in the second.
        engine.destroy(&animator.gameObject());
    }
}

TEST_F(AnimationTest, SpeedsMultiplyTheClipTime) {
    struct Case {
        float animatorSpeed;
        float stateSpeed;
        float expected; // normalized time after 1 s
    };
    // Both speeds multiply the frame time: 0.5 x 2 over 1 s gives 1 s of clip.
    for (const Case& c : std::vector<Case>{{0.5f, 1, 0.5f}, {1.5f, 1, 1.5f}, {0.5f, 2, 1.0f}}) {
        SCOPED_TRACE(c.animatorSpeed);
        Animator& animator = spawn(R"({"states": [{"name": "A", "length": 2, "loop": true,
                                                    "speed": )" +
                                   Json(c.stateSpeed).dump() + "}]}");
        animator.speed = c.animatorSpeed;
        frames(4, 0.25f);
        // The clip is 2 s long, so the seconds in expected are halved to get normalized time: 1.5
        // becomes 0.75.
        EXPECT_FLOAT_EQ(animator.normalizedTime(), c.expected / 2);
        engine.destroy(&animator.gameObject());
    }
}

TEST_F(AnimationTest, DisabledOrInactiveAnimatorsDoNotRun) {
    Animator& animator = spawn(R"({"states": [{"name": "A", "length": 1, "loop": true}]})");
    animator.setEnabled(false);
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
    // The component is enabled again before its object is switched off, so each half of the test
    // has a single cause for the standstill.
    animator.setEnabled(true);
    animator.gameObject().setActive(false);
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
    animator.gameObject().setActive(true);
    frames(2, 0.25f);
    // Two frames of 0.25 s count. The four frames spent disabled or inactive are not made up for.
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
}

// ---------------------------------------------------------------- play and queries

TEST_F(AnimationTest, PlayEntersAStateAtOnceFromTimeZero) {
    // Run is listed first, so starting in Idle proves that defaultState is followed and not the
    // order of the list.
    Animator& animator = spawn(R"({
        "defaultState": "Idle",
        "states": [{"name": "Run", "length": 1, "loop": true,
                    "events": [{"time": 0, "method": "Step"}]},
                   {"name": "Idle", "length": 1, "loop": true}]})");
    EXPECT_EQ(animator.currentStateName(), "Idle");
    engine.runFrame(0.25f);
    // The change is visible before any frame runs, unlike a transition, which waits for the next
    // step.
    animator.play("Run");
    EXPECT_TRUE(animator.isInState("Run"));
    EXPECT_FALSE(animator.isInState("Idle"));
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
    engine.runFrame(0.25f);
    EXPECT_EQ(Receiver::count("Step"), 1);
    // Playing the state that is already current sets its time from 0.25 back to 0. It counts as a
    // new entry, so the event at time 0 fires again.
    animator.play("Run"); // restarts the current state
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
    engine.runFrame(0.25f);
    EXPECT_EQ(Receiver::count("Step"), 2);
}

TEST_F(AnimationTest, UnknownNamesLogOnceAndChangeNothing) {
    Animator& animator = spawn(R"({"parameters": [{"name": "n", "type": "int", "default": 4}],
                                   "states": [{"name": "A", "length": 1}]})");
    // The capture has to be in place before the first bad call, because a repeated call is
    // expected to log nothing more.
    tp::test_support::CapturedLog logged;
    animator.setBool("nope", true);
    animator.setBool("nope", true);
    EXPECT_FALSE(animator.getBool("nope"));
    // The parameter exists but is an int. The float is refused and the default of 4 survives.
    animator.setFloat("n", 2); // wrong type
    animator.setFloat("n", 2);
    animator.play("Nowhere");
    animator.play("Nowhere");
    const std::string err = logged.text();
    const auto occurrences = [&](const std::string& what) {
        int32_t n = 0;
        // Searching on from one past the last hit counts every occurrence in the text, and the
        // loop ends when find gives npos.
        for (size_t at = err.find(what); at != std::string::npos; at = err.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(occurrences("\"nope\""), 1) << err;
    EXPECT_EQ(occurrences("setFloat"), 1) << err;
    EXPECT_EQ(occurrences("\"Nowhere\""), 1) << err;
    EXPECT_EQ(animator.getInteger("n"), 4);
    EXPECT_TRUE(animator.isInState("A"));
}

TEST_F(AnimationTest, InspectionShowsStateTimeAndParameters) {
    Animator& animator = spawn(R"({
        "parameters": [{"name": "b", "type": "bool"}, {"name": "t", "type": "trigger"},
                       {"name": "i", "type": "int", "default": 2},
                       {"name": "f", "type": "float", "default": 0.5}],
        "states": [{"name": "A", "length": 2, "loop": true}]})");
    animator.setBool("b", true);
    engine.runFrame(0.5f);
    const Json state = animator.inspectState();
    // The time is shown as a fraction: 0.5 s of a 2 s clip is 0.25. Parameters are keyed by name
    // with their current values, and a trigger appears as a plain bool.
    EXPECT_EQ(state["state"], "A");
    EXPECT_FLOAT_EQ(state["normalizedTime"].get<float>(), 0.25f);
    EXPECT_EQ(state["parameters"], Json::parse(R"({"b": true, "t": false, "i": 2, "f": 0.5})"));
}

// ---------------------------------------------------------------- curves

TEST_F(AnimationTest, CurvesDriveFieldsOfAnotherComponent) {
    // The "angle" curve names no interpolation and is expected to be linear. A step curve takes a
    // key's value at the key's own time.
    spawn(R"({"states": [{"name": "Spin", "length": 1, "loop": true, "curves": [
        {"component": "Wheel", "field": "multiplier", "interpolation": "step",
         "keys": [[0, 1], [0.5, 2], [0.75, 5]]},
        {"component": "Wheel", "field": "angle", "keys": [[0, 0], [1, 360]]}]}]})");
    struct Expect {
        int32_t multiplier;
        float angle;
    };
    // At 0.5 the step curve already gives 2. The fourth quarter lands on 1.0, which in a loop is
    // the start again, so the fields read 1 and 0, not 5 and 360.
    const std::vector<Expect> afterEachQuarter = {{1, 90}, {2, 180}, {5, 270}, {1, 0}, {1, 90}};
    for (size_t i = 0; i < afterEachQuarter.size(); ++i) {
        SCOPED_TRACE(i);
        engine.runFrame(0.25f);
        EXPECT_EQ(wheel->multiplier, afterEachQuarter[i].multiplier);
        EXPECT_FLOAT_EQ(wheel->angle, afterEachQuarter[i].angle);
    }
}

// At 0.25 the curve gives 2.5. Cutting off the fraction, or rounding halves to even, would leave
// 2, so 3 pins down the rounding.
TEST_F(AnimationTest, ALinearCurveOnAWholeNumberFieldRoundsAndAHeldClipKeepsItsEnd) {
    spawn(R"({"states": [{"name": "Rise", "length": 1, "curves": [
        {"component": "Wheel", "field": "multiplier", "keys": [[0, 0], [1, 10]]}]}]})");
    engine.runFrame(0.25f);
    EXPECT_EQ(wheel->multiplier, 3); // 2.5 rounds away from zero
    // Two more seconds run far past the end of the clip. It doesn't loop, so the last key's value
    // stays in force.
    frames(8, 0.25f);
    EXPECT_EQ(wheel->multiplier, 10);
    wheel->multiplier = 99; // a held end still writes each step
    engine.runFrame(0.25f);
    EXPECT_EQ(wheel->multiplier, 10);
}

} // namespace
} // namespace tp::animation_tests
