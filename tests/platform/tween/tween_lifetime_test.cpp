// Tweens' lifetime under test: time scale, targets destroyed, callbacks, kills and scene loads.
#include "tween_fixture.h"

#include <string>
#include <vector>

namespace tp {
namespace {

using TweenLifetime = TweenTest;

// Follows tweens through events that can cut them short or hold them up: time scale, destroyed
// targets, callbacks that kill or start tweens, kills by handle or target, and scene loads. Tests
// step the engine, trigger the event and keep stepping past the tween's natural end, so that a
// late write or callback would show. Handles report the end of a tween at once, without waiting
// for the next frame. The last test runs without a tween system, so it builds its own engine.
TEST_F(TweenLifetime, TimeScaleZeroFreezesTweensSequencesAndDelayedCalls) {
    GameObject& a = object("a");
    GameObject& b = object("b");
    bool called = false;
    tween::moveX(a.transform(), 1, 0.5f).setEase(Ease::Linear);
    tween::sequence().append(tween::moveY(b.transform(), 1, 0.25f)).appendCallback([&] {
        called = true;
    });
    tween::delayedCall(0.1f, [&] { called = true; });
    // Four frames are 0.0625 s, short of the delayed call at 0.1 s and the sequence's callback at
    // 0.25 s, so neither has set the flag when time stops.
    frames(4);
    const Vec3 aBefore = a.transform().position();
    const Vec3 bBefore = b.transform().position();

    engine.setTimeScale(0);
    frames(200);
    EXPECT_EQ(aBefore, a.transform().position());
    EXPECT_EQ(bBefore, b.transform().position());
    EXPECT_FALSE(called);
    // The sequence counts as one and the tween inside it is not counted separately.
    EXPECT_EQ(3, tweens.runningCount());

    engine.setTimeScale(1);
    // With the 4 frames before the freeze this makes 32, exactly 0.5 s. The 200 frozen frames
    // added nothing.
    frames(28);
    EXPECT_EQ(1, a.transform().position().x);
    EXPECT_EQ(1, b.transform().position().y);
    EXPECT_TRUE(called);
}

TEST_F(TweenLifetime, TimeScaleStretchesTheTweenOverMoreFrames) {
    GameObject& a = object();
    tween::moveX(a.transform(), 1, 0.25f).setEase(Ease::Linear);
    engine.setTimeScale(0.5f);
    // At half speed 16 frames are 0.125 s of scaled time, half of the tween.
    frames(16);
    EXPECT_NEAR(0.5f, a.transform().position().x, 1e-5f);
}

TEST_F(TweenLifetime, ATweenStartedInUpdateWritesInThatFrame) {
    struct Starter : Component {
        // Negative until the first lateUpdate, so only the position from the tween's first frame
        // is kept.
        float seen = -1;
        bool started = false;
        void update() override {
            if (!started)
                tween::moveX(transform(), 1, 0.5f).setEase(Ease::Linear);
            started = true;
        }
        void lateUpdate() override {
            if (seen < 0)
                seen = transform().position().x;
        }
    };
    GameObject& a = object();
    auto& starter = a.addComponent<Starter>();
    frames(1);
    // The tween phase lies between update and lateUpdate, so a tween started in update gets that
    // frame's whole step: (1/64) / 0.5 = 0.03125.
    EXPECT_NEAR(kFrame / 0.5f, starter.seen, 1e-6f);
}

TEST_F(TweenLifetime, InactiveTargetsAreStillTweened) {
    GameObject& a = object();
    a.setActive(false);
    tween::moveX(a.transform(), 1, 0.25f);
    // An inactive object's tween still runs to its end; only destroying the object or killing the
    // tween stops it early.
    frames(16);
    EXPECT_EQ(1, a.transform().position().x);
}

TEST_F(TweenLifetime, DestroyedTargetStopsSilently) {
    GameObject& a = object();
    bool called = false;
    int32_t writes = 0;
    TweenHandle h = tween::move(a.transform(), {1, 1, 1}, 0.5f).onComplete([&] { called = true; });
    // The object passed first ties this tween's life to it, although the tween reads and writes
    // through callbacks and not through the object.
    tween::tweenFloat(
        &a, [] { return 0.0f; }, [&](float) { ++writes; }, 1, 0.5f);
    frames(4);
    EXPECT_EQ(4, writes);
    EXPECT_TRUE(h.isPlaying());
    EXPECT_TRUE(tweens.isTweening(a));
    engine.destroy(&a);
    // The handle goes dead as soon as destroy is called, before the object itself is freed.
    EXPECT_FALSE(h.isPlaying());
    frames(40); // the object is freed at the end of the first of these
    EXPECT_EQ(4, writes);
    EXPECT_FALSE(called);
    EXPECT_EQ(0, tweens.runningCount());
    h.kill(true); // a handle outliving its target is harmless
    // Setters on a dead handle do nothing but still return something to chain on, so callers need
    // not test the handle first.
    h.setEase(Ease::Linear).setLoops(2).from(1.0f);
}

TEST_F(TweenLifetime, CompletionMayDestroyItsOwnTargetAndStartAnotherTween) {
    GameObject& a = object("a");
    GameObject& b = object("b");
    // Becomes empty once the object is gone, so it can be tested after the reference a no longer
    // refers to a live object.
    Handle<GameObject> aHandle(&a);
    TweenHandle next;
    tween::moveX(a.transform(), 1, 0.25f).onComplete([&] {
        engine.destroy(&a);
        next = tween::moveX(b.transform(), 2, 0.25f).setEase(Ease::Linear);
    });
    frames(16);
    EXPECT_FALSE(aHandle);
    EXPECT_TRUE(next.isPlaying());
    // Started in the tweens phase, it takes its first step in the next frame.
    EXPECT_EQ(0, b.transform().position().x);
    frames(8);
    EXPECT_NEAR(1, b.transform().position().x, 1e-5f);
    frames(8);
    EXPECT_EQ(2, b.transform().position().x);
}

TEST_F(TweenLifetime, CompletionMayKillItselfAndOtherTweens) {
    GameObject& a = object();
    int32_t laterWrites = 0;
    TweenHandle later;
    // Declared before the tween exists so that the callback can capture it by reference. By the
    // time the callback runs, both handles have been assigned.
    TweenHandle first;
    first = tween::moveX(a.transform(), 1, 0.25f).onComplete([&] {
        first.kill();
        later.kill();
        tween::killAll();
    });
    later = tween::tweenFloat(
        &a, [] { return 0.0f; }, [&](float) { ++laterWrites; }, 1, 1);
    frames(15);
    EXPECT_EQ(15, laterWrites);
    // Tweens step in the order they were started. In frame 16 the first one completes and kills
    // the later one before its turn, so the count stays at 15.
    frames(1);
    EXPECT_EQ(15, laterWrites); // killed before its turn in the same phase
    EXPECT_FALSE(later.isPlaying());
    EXPECT_EQ(0, tweens.runningCount());
}

TEST_F(TweenLifetime, LaterStartedTweenWritesASharedPropertyLast) {
    GameObject& a = object();
    tween::moveX(a.transform(), -10, 0.5f).setEase(Ease::Linear);
    frames(2);
    tween::move(a.transform(), {10, 1, 0}, 0.25f).setEase(Ease::Linear);
    frames(4);
    // The move read its start after the first tween's step of its first frame.
    const float start = -10 * 3.0f / 32;
    EXPECT_NEAR(start + (10 - start) * 0.25f, a.transform().position().x, 1e-5f);
    frames(12);
    EXPECT_EQ(Vec3(10, 1, 0), a.transform().position());
    // This makes 28 frames in all. The first tween kept its own time while it was being
    // overwritten, so x returns to its path at -8.75 and does not resume from 10.
    frames(10);
    // With the move over, the first tween is alone on x again.
    EXPECT_NEAR(-10 * 28.0f / 32, a.transform().position().x, 1e-4f);
    EXPECT_EQ(1, a.transform().position().y);
}

TEST_F(TweenLifetime, KillByHandleTargetAndAll) {
    struct Case {
        const char* name;
        bool complete;
        void (*kill)(TweenHandle&, GameObject&);
    };
    const std::vector<Case> cases = {
        {"handle", false, [](TweenHandle& h, GameObject&) { h.kill(); }},
        {"handle, complete", true, [](TweenHandle& h, GameObject&) { h.kill(true); }},
        {"target", false, [](TweenHandle&, GameObject& o) { tween::killTweensOf(o); }},
        {"target, complete", true,
         [](TweenHandle&, GameObject& o) { tween::killTweensOf(o, true); }},
        {"all", false, [](TweenHandle&, GameObject&) { tween::killAll(); }},
        {"all, complete", true, [](TweenHandle&, GameObject&) { tween::killAll(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& a = object("a");
        bool done = false;
        TweenHandle h = tween::moveX(a.transform(), 1, 0.5f).setEase(Ease::Linear).onComplete([&] {
            done = true;
        });
        frames(8);
        c.kill(h, a);
        EXPECT_FALSE(h.isPlaying());
        EXPECT_FALSE(tweens.isTweening(a));
        // A completing kill runs the completion callback inside the call, before any further
        // frame. A plain kill never runs it.
        EXPECT_EQ(c.complete, done);
        // Eight of 32 frames are a quarter of the way. A plain kill leaves the value there, and a
        // completing one writes the end.
        const float x = c.complete ? 1.0f : 0.25f;
        EXPECT_NEAR(x, a.transform().position().x, 1e-6f);
        frames(40);
        EXPECT_NEAR(x, a.transform().position().x, 1e-6f);
        EXPECT_EQ(c.complete, done);
        engine.destroy(&a);
        EXPECT_EQ(0, tweens.runningCount());
    }
}

TEST_F(TweenLifetime, KillTweensOfLeavesOtherTargetsRunning) {
    GameObject& a = object("a");
    GameObject& b = object("b");
    tween::moveX(a.transform(), 1, 0.5f);
    tween::scale(a.transform(), 2, 0.5f);
    TweenSequence seq = tween::sequence();
    seq.append(tween::moveY(a.transform(), 1, 0.5f)).join(tween::moveY(b.transform(), 1, 0.5f));
    tween::moveX(b.transform(), 1, 0.5f);
    frames(2);
    // Two tweens on a, the sequence as one, and the last move on b.
    EXPECT_EQ(4, tweens.runningCount());
    const Vec3 aAt = a.transform().position();

    tween::killTweensOf(a);
    EXPECT_FALSE(tween::isTweening(a));
    EXPECT_TRUE(tween::isTweening(b));
    EXPECT_EQ(2, tweens.runningCount()); // b's move and the sequence, for b's part
    frames(32);
    EXPECT_EQ(aAt, a.transform().position());
    EXPECT_EQ(Vec3(1, 1, 0), b.transform().position());
}

TEST_F(TweenLifetime, DelayedCallRunsOnceAfterScaledTime) {
    std::vector<uint64_t> calledAt;
    tween::delayedCall(0.25f, [&] { calledAt.push_back(engine.time().frameCount); });
    tween::delayedCall(0, [&] { calledAt.push_back(engine.time().frameCount); });
    frames(40);
    // A zero delay still waits for the next frame and does not run inside the call. 0.25 s is
    // reached at frame 16, and nothing is added in the frames after it.
    EXPECT_EQ((std::vector<uint64_t>{1, 16}), calledAt);
}

TEST_F(TweenLifetime, SceneLoadKeepsTweensOfKeptObjectsOnly) {
    GameObject& kept = object("kept");
    engine.dontDestroyOnLoad(kept);
    GameObject& dropped = object("dropped");
    bool called = false;
    tween::moveX(kept.transform(), 1, 0.5f);
    tween::moveX(dropped.transform(), 1, 0.5f).onComplete([&] { called = true; });
    tween::delayedCall(0.1f, [&] { called = true; });
    tween::sequence().appendInterval(0.1f).appendCallback([&] { called = true; });
    // This tween has no target, and its setter raises the flag at every step. That is why the flag
    // is cleared after the load and not before it.
    tween::tweenFloat(
        {}, [] { return 0.0f; }, [&](float) { called = true; }, 1, 0.5f);
    frames(1);
    EXPECT_EQ(5, tweens.runningCount());

    engine.loadScene(0); // applied at the end of the next frame
    frames(1);
    // Only the tween whose target is kept survives. Tweens, calls and sequences without a target
    // are dropped together with those of destroyed objects.
    EXPECT_EQ(1, tweens.runningCount());
    called = false;
    frames(40);
    EXPECT_FALSE(called);
    EXPECT_EQ(1, kept.transform().position().x);
}

TEST(TweenWithoutSystem, GivesEmptyHandles) {
    PreferenceStore prefs = PreferenceStore::inMemory();
    Engine engine(prefs, nullptr);
    GameObject& a = engine.createObject("a");
    TweenHandle h = tween::moveX(a.transform(), 1, 0.5f).setEase(Ease::Linear).onComplete([] {});
    TweenSequence seq = tween::sequence();
    // Empty handles can be chained and put into an empty sequence without effect, so game code
    // works the same in an engine that has no tween system.
    seq.append(h).appendCallback([] {});
    EXPECT_FALSE(h.isPlaying());
    EXPECT_FALSE(seq.isPlaying());
    EXPECT_EQ(0, tween::runningCount());
    engine.runFrame(1.0f / 60);
    EXPECT_EQ(0, a.transform().position().x);
}

} // namespace
} // namespace tp
