// Timed sequences under test: when they step, each kind of wait, nesting, and their owner's end.
#include "core_fixture.h"

#include <tests/support/log_watch.h>

#include <stdexcept>

namespace tp::core_tests {
namespace {

using Log = std::vector<std::string>;

// Writes into the recorder's log, so the steps of a sequence and the component hooks can be
// compared in one order.
void note(const std::string& what) {
    Recorder::log().push_back(what);
}
// "what@frame", to see in which frame a step ran.
void noteFrame(const std::string& what) {
    note(what + "@" + std::to_string(Engine::current().time().frameCount));
}

// Sets a flag when the coroutine frame goes, so a test sees an ended sequence was released.
struct ReleaseFlag {
    // Written when the coroutine frame is destroyed, so the bool must outlive the sequence.
    bool* released;
    ~ReleaseFlag() { *released = true; }
};

// Leaves the flag true while waiting and false once finished, so a test can tell "not begun",
// "waiting" and "ended" apart together with the handle.
Sequence setThenWait(bool* flag) {
    *flag = true;
    co_await WaitSeconds{1};
    *flag = false;
}

enum class WaitKind { NextFrame, ZeroSeconds, EndOfFrame, FixedStep };

// The tag is taken by value: parameters are copied into the coroutine frame, whereas a reference
// to a temporary would dangle after the first wait.
Sequence waitOnce(std::string tag, WaitKind kind) {
    noteFrame(tag + ".begin");
    switch (kind) {
    case WaitKind::NextFrame:
        co_await NextFrame{};
        break;
    case WaitKind::ZeroSeconds:
        // A wait of no time still gives up the current frame, as the test of both kinds below
        // checks.
        co_await WaitSeconds{0};
        break;
    case WaitKind::EndOfFrame:
        co_await EndOfFrame{};
        break;
    case WaitKind::FixedStep:
        co_await NextFixedStep{};
        break;
    }
    noteFrame(tag + ".resumed");
}

Sequence waitUntilSet(const bool* flag, std::string tag) {
    const std::string label = tag + ".resumed"; // a live local across the wait
    // Captures the pointer and not the value, so a change the test makes during the wait is seen.
    co_await WaitUntil{[flag] { return *flag; }};
    noteFrame(label);
}

Sequence waitSeconds(double seconds, bool* done) {
    co_await WaitSeconds{seconds};
    *done = true;
}

Sequence child(std::string tag) {
    note(tag + ".begin");
    co_await NextFrame{};
    noteFrame(tag + ".end");
}

// Never waits, so a parent that awaits it goes on in the same step. The co_return is what makes it
// a coroutine.
Sequence instant() {
    note("instant");
    co_return;
}

// Awaits one child that ends at once and two that each take a frame, so the log shows in which
// step the parent gets control back.
Sequence parent() {
    note("parent.begin");
    co_await instant();
    note("parent.afterInstant");
    co_await child("child1");
    noteFrame("parent.afterChild1");
    co_await child("child2");
    noteFrame("parent.afterChild2");
}

Sequence noteAfter(double seconds, std::string tag) {
    co_await WaitSeconds{seconds};
    noteFrame(tag);
}

// Waits on a sequence that was started separately and runs on its own, unlike a nested one created
// in the co_await expression.
Sequence awaitOther(SequenceHandle other, std::string tag) {
    co_await other;
    noteFrame(tag);
}

// Counts before it waits, so the count is 1 when the start returns and grows by one with each
// frame. The loop has no end, so the flag is set only when the frame is destroyed from outside.
Sequence countForever(int32_t* count, bool* released) {
    ReleaseFlag flag{released};
    for (;;) {
        ++*count;
        co_await NextFrame{};
    }
}

// Both levels hold a flag, so a test can see that the outer and the inner coroutine frame are
// released.
Sequence nestForever(int32_t* count, bool* outerReleased, bool* innerReleased) {
    ReleaseFlag flag{outerReleased};
    co_await countForever(count, innerReleased);
    ++*count; // never reached
}

// Switches its owner off while its own step is running. The rest of that step still runs, up to
// the next wait.
Sequence deactivateOwnOwner(Component* owner) {
    owner->gameObject().setActive(false);
    note("afterDeactivate");
    co_await NextFrame{};
    note("never");
}

// Throws in a later step, from within a running frame. The flag stays false unless execution gets
// past the throw.
Sequence failAfterFrame(bool shouldThrow, bool* after) {
    co_await NextFrame{};
    if (shouldThrow)
        throw std::runtime_error("boom in a sequence");
    *after = true;
}

// Throws in the first step, which runs inside startSequence.
Sequence failAtOnce(bool shouldThrow) {
    if (shouldThrow)
        throw std::runtime_error("boom at once");
    co_return;
}

// The exception arises in the child; the flag would show a parent that carried on regardless.
Sequence awaitFailingChild(bool* after) {
    co_await failAfterFrame(true, after);
    *after = true;
}

// Matches "what@frame" entries when the frame number does not matter.
int32_t countStartingWith(std::string_view prefix) {
    const auto& log = Recorder::log();
    return static_cast<int32_t>(std::count_if(
        log.begin(), log.end(), [&](const auto& e) { return e.starts_with(prefix); }));
}

class SequenceTest : public EngineTest {
protected:
    // Runs one frame and clears the log, so Host's awake, onEnable and start are done before a
    // test begins.
    SequenceTest() : host(spawn("Host")) {
        engine.runFrame(1.0f / 60);
        Recorder::log().clear();
    }
    Recorder& host;
};

TEST_F(SequenceTest, FirstStepRunsBeforeStartReturns) {
    bool flag = false;
    SequenceHandle handle = host.startSequence(setThenWait(&flag));
    // No frame has run yet, so the step up to the first wait was taken inside startSequence.
    EXPECT_TRUE(flag);
    EXPECT_TRUE(handle.running());
    frames(70);
    EXPECT_FALSE(flag);
    EXPECT_FALSE(handle.running());
}

TEST_F(SequenceTest, SequenceStartedInAFrameIsNotSteppedAgainInIt) {
    const std::vector<std::pair<WaitKind, std::string>> kinds = {{WaitKind::NextFrame, "next"},
                                                                 {WaitKind::ZeroSeconds, "zero"}};
    for (const auto& [kind, tag] : kinds) {
        SCOPED_TRACE(tag);
        Recorder::log().clear();
        // The action fires in the next frame to run. If the counter stands at 5, the sequence
        // begins in frame 6 and must resume in frame 7, not again in 6.
        const uint64_t startFrame = frameCount() + 1;
        Recorder::on("Host.update", [kind = kind, tag = tag](Recorder& r) {
            Recorder::actions().erase("Host.update");
            r.startSequence(waitOnce(tag, kind));
        });
        frames(3);
        const std::string at = "@" + std::to_string(startFrame);
        const std::string next = "@" + std::to_string(startFrame + 1);
        EXPECT_EQ(countOf(tag + ".begin" + at), 1);
        EXPECT_EQ(countOf(tag + ".resumed" + next), 1) << "resumes in the next frame";
    }
}

TEST_F(SequenceTest, SequenceStartedBetweenFramesStepsInTheNextFrame) {
    host.startSequence(waitOnce("between", WaitKind::NextFrame));
    // Nothing is running now, so the very next frame satisfies the wait; there is no extra frame
    // of delay.
    const uint64_t next = frameCount() + 1;
    engine.runFrame(1.0f / 60);
    EXPECT_EQ(countOf("between.resumed@" + std::to_string(next)), 1);
}

TEST_F(SequenceTest, WaitSecondsCountsScaledTime) {
    engine.setTimeScale(0.5f);
    bool done = false;
    host.startSequence(waitSeconds(1.0, &done));
    frames(15, 0.125f); // 0.9375 s of game time
    EXPECT_FALSE(done);
    // Each frame adds 0.125 * 0.5 = 0.0625 s, so the sixteenth brings the sum to exactly 1. These
    // values are exact in binary, so rounding cannot shift the result by a frame.
    engine.runFrame(0.125f);
    EXPECT_TRUE(done);
}

TEST_F(SequenceTest, WaitUntilResumesInTheFrameItsConditionHolds) {
    bool ready = true;
    host.startSequence(waitUntilSet(&ready, "atOnce"));
    EXPECT_EQ(countOf("atOnce.resumed@" + std::to_string(frameCount())), 1)
        << "a condition already true does not wait";

    ready = false;
    host.startSequence(waitUntilSet(&ready, "later"));
    frames(3);
    EXPECT_EQ(countStartingWith("later.resumed"), 0);
    ready = true;
    // The condition turned true between frames, so the coming frame is the first that can notice
    // it.
    const uint64_t next = frameCount() + 1;
    engine.runFrame(1.0f / 60);
    EXPECT_EQ(countOf("later.resumed@" + std::to_string(next)), 1);
}

TEST_F(SequenceTest, NestedSequenceResumesItsParentInTheStepItEnds) {
    host.startSequence(parent());
    // The first step runs through the instant child and into child1 up to its wait, all before
    // startSequence returns.
    EXPECT_EQ(Recorder::log(),
              (Log{"parent.begin", "instant", "parent.afterInstant", "child1.begin"}));
    Recorder::log().clear();
    const std::string f1 = std::to_string(frameCount() + 1);
    const std::string f2 = std::to_string(frameCount() + 2);
    frames(3);
    const Log steps = [] {
        Log found;
        for (const auto& e : Recorder::log())
            if (!e.starts_with("Host."))
                found.push_back(e);
        return found;
    }();
    // In frame f1 child1 ends, the parent goes on and child2 begins, with no frame lost between
    // them. The third frame adds nothing.
    EXPECT_EQ(steps, (Log{"child1.end@" + f1, "parent.afterChild1@" + f1, "child2.begin",
                          "child2.end@" + f2, "parent.afterChild2@" + f2}));
}

TEST_F(SequenceTest, WaitingOnAStartedSequenceResumesWhenItEnds) {
    SequenceHandle first = host.startSequence(noteAfter(0.5, "first.done"));
    host.startSequence(awaitOther(first, "waiter.resumed"));
    // Three frames make 0.375 s, short of the 0.5 s wait; the fourth reaches it exactly.
    frames(3, 0.125f);
    EXPECT_TRUE(first.running());
    EXPECT_EQ(countOf("waiter.resumed@" + std::to_string(frameCount())), 0);
    engine.runFrame(0.125f);
    const std::string at = "@" + std::to_string(frameCount());
    EXPECT_FALSE(first.running());
    const int32_t done = positionOf("first.done" + at);
    ASSERT_GE(done, 0);
    // The waiter's entry directly follows that of the sequence it waited for, in the same frame.
    EXPECT_EQ(positionOf("waiter.resumed" + at), done + 1);

    // An ended or empty handle does not hold anyone up.
    Recorder::log().clear();
    host.startSequence(awaitOther(first, "late.resumed"));
    host.startSequence(awaitOther(SequenceHandle{}, "empty.resumed"));
    // No frame has run since "at" was taken, so both resumed inside their own start.
    EXPECT_EQ(countOf("late.resumed" + at), 1);
    EXPECT_EQ(countOf("empty.resumed" + at), 1);
}

TEST_F(SequenceTest, DeactivatingTheOwnerEndsItsSequencesForGood) {
    int32_t count = 0;
    bool released = false;
    int32_t nestedCount = 0;
    bool outerReleased = false, innerReleased = false;
    SequenceHandle handle = host.startSequence(countForever(&count, &released));
    host.startSequence(nestForever(&nestedCount, &outerReleased, &innerReleased));
    frames(3);
    // One count at the start and one for each of the three frames; the nested one keeps the same
    // pace.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(nestedCount, 4);

    host.gameObject().setActive(false);
    EXPECT_FALSE(handle.running());
    // The coroutine frames are released by the deactivation itself, before another frame runs.
    EXPECT_TRUE(released);
    EXPECT_TRUE(outerReleased);
    EXPECT_TRUE(innerReleased);
    frames(3);
    host.gameObject().setActive(true);
    frames(3);
    // Reactivating the owner does not revive what was ended: the counts stay where they were.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(nestedCount, 4);
}

TEST_F(SequenceTest, DeactivatingAParentEndsTheSequencesBelowIt) {
    GameObject& top = engine.createObject("Top");
    Recorder& below = spawn("Below", &top);
    int32_t count = 0;
    bool released = false;
    below.startSequence(countForever(&count, &released));
    frames(2);
    top.setActive(false);
    // Off and on again with no frame between, so the sequence must be ended by the deactivation
    // itself and not by a later check.
    top.setActive(true);
    frames(2);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(released);
}

TEST_F(SequenceTest, DestroyingTheOwnerEndsItsSequences) {
    int32_t count = 0;
    bool released = false;
    host.startSequence(countForever(&count, &released));
    frames(2);
    engine.destroy(&host.gameObject());
    frames(3);
    // One count at the start and two frames; the frames after the destruction add nothing.
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(released);
}

TEST_F(SequenceTest, SequenceThatDeactivatesItsOwnerEndsAfterThatStep) {
    host.startSequence(deactivateOwnOwner(&host));
    // The owner is active again before the next frame, so a sequence that was merely paused would
    // go on and log "never".
    host.gameObject().setActive(true);
    frames(3);
    EXPECT_EQ(countOf("afterDeactivate"), 1);
    EXPECT_EQ(countOf("never"), 0);
}

TEST_F(SequenceTest, StartingOnAnInactiveOwnerDoesNothing) {
    host.gameObject().setActive(false);
    bool flag = false;
    SequenceHandle handle = host.startSequence(setThenWait(&flag));
    // Calling the coroutine only creates it; the body does not run until a start is accepted, so
    // not even the first line took effect.
    EXPECT_FALSE(flag);
    EXPECT_FALSE(handle.running());
}

TEST_F(SequenceTest, ExceptionEndsTheSequenceAndIsLogged) {
    bool after = false, afterNested = false;
    int32_t count = 0;
    bool released = false;
    tp::test_support::CapturedLog logged;
    SequenceHandle immediate;
    // The throw happens during this call and must not reach the caller; the returned handle is
    // simply not running.
    EXPECT_NO_THROW(immediate = host.startSequence(failAtOnce(true)));
    SequenceHandle later = host.startSequence(failAfterFrame(true, &after));
    SequenceHandle nested = host.startSequence(awaitFailingChild(&afterNested));
    host.startSequence(countForever(&count, &released));
    EXPECT_NO_THROW(frames(3));
    const std::string err = logged.text();

    EXPECT_FALSE(immediate.running());
    EXPECT_FALSE(later.running());
    // The child's failure ends the whole nest, not just the inner level.
    EXPECT_FALSE(nested.running());
    EXPECT_FALSE(after);
    EXPECT_FALSE(afterNested) << "the parent does not go on after its child failed";
    EXPECT_NE(err.find("boom at once"), std::string::npos) << err;
    EXPECT_NE(err.find("boom in a sequence"), std::string::npos) << err;
    EXPECT_NE(err.find("/Host"), std::string::npos) << "names the owner: " << err;
    EXPECT_EQ(count, 4) << "other sequences go on";
    // The frame loop survives too: the owner is updated in each of the three frames.
    EXPECT_EQ(countOf("Host.update"), 3);
    host.stopAllSequences(); // it refers to this test's locals
    EXPECT_TRUE(released);
}

TEST_F(SequenceTest, EndOfFrameWaitResumesAfterLateUpdate) {
    Recorder::on("Host.update", [](Recorder& r) {
        Recorder::actions().erase("Host.update");
        r.startSequence(waitOnce("eof", WaitKind::EndOfFrame));
    });
    Recorder::log().clear();
    engine.runFrame(1.0f / 60);
    const std::string at = "@" + std::to_string(frameCount());
    // The sequence begins during update and resumes after lateUpdate of the same frame, as the
    // shared frame number shows.
    EXPECT_EQ(withoutFixedSteps(Recorder::log()),
              (Log{"Host.update", "eof.begin" + at, "Host.lateUpdate", "eof.resumed" + at}));
}

TEST_F(SequenceTest, NextFixedStepWaitResumesAfterTheNextFixedUpdate) {
    Recorder::on("Host.update", [](Recorder& r) {
        Recorder::actions().erase("Host.update");
        r.startSequence(waitOnce("fixed", WaitKind::FixedStep));
    });
    engine.runFrame(0.01f); // no fixed step in this frame
    Recorder::log().clear();
    engine.runFrame(0.02f);
    const std::string at = "@" + std::to_string(frameCount());
    // The wait ends between the fixed update and the ordinary update, not at the end of the frame.
    EXPECT_EQ(Recorder::log(),
              (Log{"Host.fixedUpdate", "fixed.resumed" + at, "Host.update", "Host.lateUpdate"}));
}

TEST_F(SequenceTest, TimeScaleZeroHoldsFixedStepWaits) {
    host.startSequence(waitOnce("fixed", WaitKind::FixedStep));
    engine.setTimeScale(0);
    // Frames go on, but game time stands still, so no fixed step comes due however many run.
    frames(10);
    EXPECT_EQ(countStartingWith("fixed.resumed"), 0);
    engine.setTimeScale(1);
    frames(2);
    EXPECT_EQ(countStartingWith("fixed.resumed"), 1);
}

} // namespace
} // namespace tp::core_tests
