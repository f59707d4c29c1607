// Tween sequences under test: item times, chained tweens, callbacks, loops, kills and nesting.
#include "tween_fixture.h"

#include <string>
#include <utility>
#include <vector>

namespace tp {
namespace {

// Records which callback ran in which frame since the sequence was made.
class TweenSequenceTest : public TweenTest {
protected:
    // Makes a callback that notes its name with the engine's frame number at the moment it runs,
    // not when it is made. The name is captured by value because the callback outlives this call.
    // In a test with one sequence, made before the first frame, that number equals the frames
    // played. Tests that run several cases on one engine subtract a base frame instead.
    std::function<void()> record(std::string name) {
        return [this, name] { events.emplace_back(name, frame()); };
    }
    int32_t frame() const { return static_cast<int32_t>(engine.time().frameCount); }

    std::vector<std::pair<std::string, int32_t>> events;
};

using Events = std::vector<std::pair<std::string, int32_t>>;

TEST_F(TweenSequenceTest, AppendJoinInsertAndCallbacksKeepTheirTimes) {
    GameObject& a = object("a");
    GameObject& b = object("b");
    // Append goes to the current end and join to the start of the last appended tween, while
    // insert takes an absolute time and leaves the append point alone. The interval therefore
    // starts at 0.5 and "end" falls at 0.75, frame 48.
    TweenSequence seq = tween::sequence();
    seq.append(tween::moveX(a.transform(), 1, 0.5f).setEase(Ease::Linear)) // 0 .. 0.5
        .join(tween::scale(a.transform(), 2, 0.25f).setEase(Ease::Linear)) // 0 .. 0.25
        .appendCallback(record("after move"))                              // 0.5
        .insert(0.25f, tween::moveY(b.transform(), 1, 0.25f).setEase(Ease::Linear))
        .insertCallback(0, record("start"))
        .appendInterval(0.25f)
        .appendCallback(record("end")); // 0.75
    seq.onComplete(record("complete"));
    b.transform().setPosition({0, 5, 0});

    frames(8);
    EXPECT_NEAR(0.25f, a.transform().position().x, 1e-6f);
    EXPECT_NEAR(1.5f, a.transform().localScale().x, 1e-6f);
    EXPECT_EQ(5, b.transform().position().y); // not reached yet
    b.transform().setPosition({0, 0, 0});     // its start is read when it is reached
    frames(16);
    EXPECT_EQ(Vec3(2), a.transform().localScale());
    // Frame 24 is 0.375 s, half way through the inserted tween, which runs from 0.25 to 0.5 and
    // started from the y of 0 set above.
    EXPECT_NEAR(0.5f, b.transform().position().y, 1e-6f);
    EXPECT_TRUE(seq.isPlaying());
    frames(30);
    EXPECT_EQ(Vec3(1, 0, 0), a.transform().position());
    EXPECT_EQ(Vec3(0, 1, 0), b.transform().position());
    // A callback at time 0 runs in the first frame, as no step happens before it. At the end, the
    // last callback comes before the sequence's own completion in the same frame.
    EXPECT_EQ((Events{{"start", 1}, {"after move", 32}, {"end", 48}, {"complete", 48}}), events);
    EXPECT_FALSE(seq.isPlaying());
    EXPECT_EQ(0, tweens.runningCount());
}

TEST_F(TweenSequenceTest, AppendedTweensOfOneTargetChainFromEachOthersEnd) {
    GameObject& a = object();
    tween::sequence()
        .append(tween::moveX(a.transform(), 2, 0.25f).setEase(Ease::Linear))
        .append(tween::moveY(a.transform(), 3, 0.25f).setEase(Ease::Linear))
        .append(tween::move(a.transform(), {0, 0, 4}, 0.25f).setEase(Ease::Linear));
    // The first tween is over and the second is half way: x rests at 2 and y is 3 / 2. The third
    // reads its start only when reached, so it leaves from (2, 3, 0) and not from the origin.
    frames(24);
    EXPECT_NEAR(2, a.transform().position().x, 1e-6f);
    EXPECT_NEAR(1.5f, a.transform().position().y, 1e-6f);
    frames(24);
    EXPECT_EQ(Vec3(0, 0, 4), a.transform().position());
}

TEST_F(TweenSequenceTest, AFromToTweenSetsItsStartWhenAdded) {
    GameObject& a = object();
    tween::sequence().appendInterval(0.25f).append(
        tween::scale(a.transform(), 1, 0.25f).setEase(Ease::Linear).from(0.6f));
    // The start value is written although the tween's turn is still 0.25 s away. The object thus
    // waits at 0.6 instead of jumping there when the interval ends.
    EXPECT_EQ(Vec3(0.6f), a.transform().localScale());
    frames(24);
    EXPECT_NEAR(0.8f, a.transform().localScale().x, 1e-6f);
    frames(8);
    EXPECT_EQ(Vec3(1), a.transform().localScale());
}

TEST_F(TweenSequenceTest, ChildCompletionCallbacksRunWhenTheChildEnds) {
    GameObject& a = object();
    tween::sequence()
        .append(tween::moveX(a.transform(), 1, 0.25f).onComplete(record("first")))
        .append(tween::moveX(a.transform(), 2, 0.25f).onComplete(record("second")));
    frames(40);
    // Children keep their own completion callbacks, and each runs when that child ends, not when
    // the whole sequence does.
    EXPECT_EQ((Events{{"first", 16}, {"second", 32}}), events);
}

TEST_F(TweenSequenceTest, LoopsRestartAndYoyo) {
    struct Case {
        const char* name;
        LoopType type;
        float xAtFrame20;
        float xAtEnd;
        Events events;
    };
    // A callback at 0.125 s runs once in each pass, forwards or backwards. On the way back it is
    // met 0.125 s before the end, at 0.375 s or frame 24, the same frame as in a restarted loop
    // because it sits in the middle.
    const std::vector<Case> cases = {
        {"restart", LoopType::Restart, 0.25f, 1, {{"mid", 8}, {"mid", 24}, {"complete", 32}}},
        {"yoyo", LoopType::Yoyo, 0.75f, 0, {{"mid", 8}, {"mid", 24}, {"complete", 32}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // The engine's frame count goes on from case to case, so the callbacks subtract the frame
        // at which this case began.
        const int32_t base = frame();
        GameObject& a = object();
        TweenSequence seq = tween::sequence();
        seq.append(tween::moveX(a.transform(), 1, 0.25f).setEase(Ease::Linear))
            .insertCallback(0.125f, [this, base] { events.emplace_back("mid", frame() - base); });
        seq.setLoops(2, c.type).onComplete(
            [this, base] { events.emplace_back("complete", frame() - base); });
        frames(20);
        EXPECT_NEAR(c.xAtFrame20, a.transform().position().x, 1e-6f);
        frames(20);
        EXPECT_EQ(c.xAtEnd, a.transform().position().x);
        EXPECT_EQ(c.events, events);
        engine.destroy(&a);
    }
}

TEST_F(TweenSequenceTest, RestartPutsSharedPropertiesBackToTheFirstStart) {
    GameObject& a = object();
    TweenSequence seq = tween::sequence();
    seq.append(tween::moveX(a.transform(), 1, 0.25f).setEase(Ease::Linear))
        .append(tween::moveX(a.transform(), 3, 0.25f).setEase(Ease::Linear))
        .append(tween::moveBy(a.transform(), {0, 1, 0}, 0.25f).setEase(Ease::Linear));
    seq.setLoops(-1);
    // One loop is three tweens of 16 frames, so this is 4 frames into the second loop, a quarter
    // of the way from 0 to 1.
    frames(48 + 4);
    // A restart puts x back to what it was before the first tween. Had it stayed at the 3 from the
    // previous loop, x would be 3 - 2 * 0.25 = 2.5 here.
    EXPECT_NEAR(0.25f, a.transform().position().x, 1e-5f);
    // The offset added by moveBy is taken back as well, otherwise y would grow by 1 with each
    // loop.
    EXPECT_NEAR(0, a.transform().position().y, 1e-5f);
    frames(48 * 3);
    EXPECT_NEAR(0.25f, a.transform().position().x, 1e-5f);
    EXPECT_TRUE(seq.isPlaying());
}

TEST_F(TweenSequenceTest, KillStopsEverythingInIt) {
    struct Case {
        const char* name;
        bool complete;
        float xAfter;
        Events events;
    };
    const std::vector<Case> cases = {
        {"kill", false, 0.5f, {}},
        {"kill and complete", true, 2, {{"callback", 8}, {"complete", 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        const int32_t base = frame();
        GameObject& a = object();
        TweenSequence seq = tween::sequence();
        seq.append(tween::moveX(a.transform(), 1, 0.25f).setEase(Ease::Linear))
            .appendCallback([this, base] { events.emplace_back("callback", frame() - base); })
            .append(tween::moveX(a.transform(), 2, 0.25f));
        seq.onComplete([this, base] { events.emplace_back("complete", frame() - base); });
        frames(8);
        seq.kill(c.complete);
        EXPECT_FALSE(seq.isPlaying());
        frames(40);
        EXPECT_EQ(c.xAfter, a.transform().position().x);
        EXPECT_EQ(c.events, events);
        engine.destroy(&a);
    }
}

TEST_F(TweenSequenceTest, CallbackMayKillItsOwnSequenceOrDestroyATarget) {
    GameObject& a = object("a");
    GameObject& b = object("b");
    TweenSequence seq = tween::sequence();
    seq.append(tween::moveX(a.transform(), 1, 0.25f).setEase(Ease::Linear))
        .join(tween::moveX(b.transform(), 1, 0.5f).setEase(Ease::Linear))
        .insertCallback(0.125f, [&] { engine.destroy(&a); })
        .insertCallback(0.25f, [&] { seq.kill(); })
        .insertCallback(0.25f, record("after kill"));
    frames(40);
    EXPECT_NEAR(0.5f, b.transform().position().x, 1e-6f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(0, tweens.runningCount());
}

TEST_F(TweenSequenceTest, NestedSequencePlaysInsideItsParent) {
    GameObject& a = object();
    TweenSequence inner = tween::sequence();
    inner.append(tween::moveX(a.transform(), 1, 0.25f).setEase(Ease::Linear))
        .appendCallback(record("inner"));
    // The inner sequence becomes an item of the outer one and its clock starts at 0.25 s. Frame 24
    // is then half way through the inner move.
    tween::sequence().appendInterval(0.25f).append(inner).appendCallback(record("outer"));
    frames(24);
    EXPECT_NEAR(0.5f, a.transform().position().x, 1e-6f);
    frames(16);
    // Both are due at 0.5 s, and the inner sequence's callback comes before the one appended after
    // it.
    EXPECT_EQ((Events{{"inner", 32}, {"outer", 32}}), events);
}

TEST_F(TweenSequenceTest, ATweenAlreadyRunningIsNotTakenIn) {
    GameObject& a = object();
    TweenHandle running = tween::moveX(a.transform(), 1, 0.25f);
    frames(1);
    TweenSequence seq = tween::sequence();
    // A tween that has stepped can't be handed over. It stays on its own and finishes by itself,
    // so it and the empty sequence both count as running.
    seq.append(running);
    EXPECT_EQ(2, tweens.runningCount());
    frames(1);
    seq.appendCallback(record("too late")); // a sequence is fixed once it has stepped
    frames(40);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(1, a.transform().position().x);
}

} // namespace
} // namespace tp
