// Tweens of transforms under test: moves, jumps, rotations, blending, from, relative ends, loops.
#include "tween_fixture.h"

#include <vector>

namespace tp {
namespace {

using TransformTween = TweenTest;

// Starts tweens on transforms, steps the engine a counted number of frames and compares the
// transform with values worked out by hand. A frame is 1/64 s, so 16 frames are 0.25 s and 32 are
// 0.5 s, and tests can look at exact midpoints and ends. Most tests choose a linear ease to keep
// the expected value a plain fraction of the way. Those that loop over cases make a new object for
// each one and destroy it afterwards, because all cases share one engine.
TEST_F(TransformTween, MoveHitsItsMidpointAndEndsExactlyOnTheEnd) {
    GameObject& a = object();
    a.transform().setPosition({1, 2, 3});
    const Vec3 end{4.1f, -2.7f, 0.3f};
    bool done = false;
    tween::move(a.transform(), end, 0.5f).setEase(Ease::Linear).onComplete([&] { done = true; });

    frames(16);
    expectNear({2.55f, -0.35f, 1.65f}, a.transform().position());
    EXPECT_FALSE(done);
    frames(16);
    EXPECT_TRUE(done);
    // Compared without a tolerance: the last step has to give the end value itself, since start +
    // (end - start) could be off by a rounding error.
    EXPECT_EQ(end, a.transform().position());
    EXPECT_EQ(0, tweens.runningCount());
}

TEST_F(TransformTween, DefaultEaseIsOutQuad) {
    GameObject& a = object();
    tween::moveX(a.transform(), 1, 0.5f);
    frames(16);
    // Half way in time, OutQuad is at 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(0.75f, a.transform().position().x, 1e-5f);
}

TEST_F(TransformTween, EndValueIsExactAtOddFrameTimes) {
    GameObject& a = object();
    tween::scale(a.transform(), 1.37f, 0.35f).setEase(Ease::OutBack, 8);
    // 1/60 s is not exact in binary, so the summed time need not hit 0.35 s. The 40 frames run
    // well past it, and the value must still stop at exactly 1.37, without any trace of the
    // overshoot.
    frames(40, 1.0f / 60);
    EXPECT_EQ(Vec3(1.37f), a.transform().localScale());
}

TEST_F(TransformTween, SingleAxisMovesLeaveTheOtherAxesAlone) {
    struct Case {
        const char* name;
        // The six functions share this signature, so one loop can drive them through a pointer.
        // The floats are the end value and the duration.
        TweenHandle (*start)(Transform&, float, float);
        bool local;
        int32_t axis;
    };
    const std::vector<Case> cases = {
        {"moveX", &tween::moveX, false, 0},          {"moveY", &tween::moveY, false, 1},
        {"moveZ", &tween::moveZ, false, 2},          {"localMoveX", &tween::localMoveX, true, 0},
        {"localMoveY", &tween::localMoveY, true, 1}, {"localMoveZ", &tween::localMoveZ, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = object("parent");
        parent.transform().setPosition({10, 20, 30});
        // The quarter turn makes the parent's axes differ from the world's. A world-space move
        // that wrote a local component by mistake would therefore change the wrong axis.
        parent.transform().setEulerAngles({0, 90, 0});
        GameObject& child = engine.createObject("child", &parent);
        child.transform().setLocalPosition({1, 2, 3});
        const Vec3 before =
            c.local ? child.transform().localPosition() : child.transform().position();

        c.start(child.transform(), 7, 0.25f);
        frames(16);

        // The end value 7 is absolute in the tween's own space, so the expected position is the
        // old one with a single component replaced.
        Vec3 expected = before;
        expected[c.axis] = 7;
        expectNear(expected,
                   c.local ? child.transform().localPosition() : child.transform().position(),
                   1e-4f);
        engine.destroy(&parent);
    }
}

TEST_F(TransformTween, LocalMoveIsRelativeToTheParent) {
    GameObject& parent = object("parent");
    parent.transform().setPosition({0, 10, 0});
    GameObject& child = engine.createObject("child", &parent);
    tween::localMove(child.transform(), {1, 0, 0}, 0.25f);
    frames(16);
    // The local position is compared exactly, while the world position goes through the parent's
    // transform and gets a tolerance.
    EXPECT_EQ(Vec3(1, 0, 0), child.transform().localPosition());
    expectNear({1, 10, 0}, child.transform().position());
}

TEST_F(TransformTween, JumpArcsOverTheEasedLine) {
    struct Case {
        int32_t jumps;
        int32_t frame; // of 32, the whole jump
        Vec3 expected;
    };
    // From (0, 0, 0) to (2, 0, 0) with power 1.5, linear.
    const std::vector<Case> cases = {
        {1, 16, {1, 1.5f, 0}}, {1, 8, {0.5f, 1.125f, 0}}, {2, 8, {0.5f, 1.5f, 0}},
        {2, 16, {1, 0, 0}},    {2, 24, {1.5f, 1.5f, 0}},  {1, 32, {2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.jumps << " jumps, frame " << c.frame);
        GameObject& a = object();
        tween::jump(a.transform(), {2, 0, 0}, 1.5f, c.jumps, 0.5f).setEase(Ease::Linear);
        frames(c.frame);
        expectNear(c.expected, a.transform().position());
        engine.destroy(&a);
    }
}

TEST_F(TransformTween, JumpHeightRidesOnTopOfTheEase) {
    GameObject& a = object();
    a.transform().setPosition({0, 1, 0});
    tween::jump(a.transform(), {0, 3, 4}, 2, 1, 0.5f);
    frames(16);
    // OutQuad at half time is 0.75 of the way; the hop is at its full height.
    expectNear({0, 1 + 0.75f * 2 + 2, 3}, a.transform().position());
    frames(16);
    EXPECT_EQ(Vec3(0, 3, 4), a.transform().position());
}

TEST_F(TransformTween, FastRotationLerpsEulerAnglesShortestSlerps) {
    GameObject& fast = object("fast");
    GameObject& shortest = object("shortest");
    fast.transform().setEulerAngles({0, 350, 0});
    shortest.transform().setEulerAngles({0, 350, 0});
    // The default mode interpolates the angles as numbers, so 350 to 10 passes (350 + 10) / 2 =
    // 180 at half time. Both modes end in the same orientation, which is why the midpoint has to
    // be checked.
    tween::rotate(fast.transform(), {0, 10, 0}, 0.5f).setEase(Ease::Linear);
    tween::rotate(shortest.transform(), {0, 10, 0}, 0.5f, tween::RotateMode::Shortest)
        .setEase(Ease::Linear);

    frames(16);
    // Fast goes the long way through 180, shortest the 20 degrees through 0.
    EXPECT_NEAR(180, fast.transform().eulerAngles().y, 1e-3f);
    EXPECT_LT(angleBetween(eulerToQuat({0, 0, 0}), shortest.transform().rotation()), 1e-2f);
    frames(16);
    EXPECT_LT(angleBetween(eulerToQuat({0, 10, 0}), fast.transform().rotation()), 1e-3f);
    EXPECT_LT(angleBetween(eulerToQuat({0, 10, 0}), shortest.transform().rotation()), 1e-3f);
}

TEST_F(TransformTween, LocalRotateByTurnsAboutTheObjectsOwnAxis) {
    struct Case {
        Vec3 axis;
        float degrees;
    };
    const Quat start = eulerToQuat({30, 90, 0});
    for (const Case& c : std::vector<Case>{{{0, 0, 1}, 90}, {{1, 0, 0}, -45}, {{0, 1, 0}, 720}}) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees");
        GameObject& a = object();
        a.transform().setRotation(start);
        tween::localRotateBy(a.transform(), c.axis, c.degrees, 0.5f).setEase(Ease::Linear);
        frames(16);
        // Multiplying the turn on the right applies it in the object's own frame; on the left it
        // would turn about the world axis. The tilted start makes the two differ for these axes.
        EXPECT_LT(angleBetween(start * angleAxis(c.degrees / 2, c.axis), a.transform().rotation()),
                  1e-2f);
        frames(16);
        EXPECT_LT(angleBetween(start * angleAxis(c.degrees, c.axis), a.transform().rotation()),
                  1e-2f);
        engine.destroy(&a);
    }
}

TEST_F(TransformTween, LocalRotateBy360ComesBackToTheStartAfterAFullTurn) {
    GameObject& a = object();
    const Quat start = eulerToQuat({10, 20, 30});
    a.transform().setLocalRotation(start);
    tween::localRotateBy(a.transform(), {0, 1, 0}, 360, 1).setEase(Ease::Linear);
    frames(32);
    // A full turn has equal start and end orientations, so interpolating between just those two
    // would not move at all. Being 180 degrees away at half time shows that the angle itself is
    // what advances.
    EXPECT_NEAR(180, angleBetween(start, a.transform().localRotation()), 1e-2f);
    frames(40);
    EXPECT_LT(angleBetween(start, a.transform().localRotation()), 1e-2f);
}

TEST_F(TransformTween, BlendableMovesAddUp) {
    GameObject& a = object();
    a.transform().setPosition({1, 1, 1});
    tween::moveBy(a.transform(), {1, 0, 0}, 0.5f).setEase(Ease::Linear);
    tween::moveBy(a.transform(), {1, 2, 0}, 0.25f).setEase(Ease::Linear);
    tween::moveBy(a.transform(), {0, 0, -3}, 0.5f);
    frames(8);
    // After 0.125 s the first move has added a quarter of 1 and the second, twice as fast, half of
    // 1. Each tween adds its own change and does not write an absolute position, so neither undoes
    // the other.
    EXPECT_NEAR(1 + 0.25f + 0.5f, a.transform().position().x, 1e-5f);
    EXPECT_NEAR(1 + 1, a.transform().position().y, 1e-5f);
    frames(24);
    expectNear({3, 3, -2}, a.transform().position());
}

TEST_F(TransformTween, BlendableTweensAddToWhatOtherTweensWrite) {
    GameObject& a = object();
    // This one writes an absolute value, but to x alone, so the offset that moveBy adds on y
    // survives.
    tween::moveX(a.transform(), 4, 0.5f);
    tween::moveBy(a.transform(), {0, 1, 0}, 0.25f);
    tween::scaleBy(a.transform(), {1, 0, 0}, 0.5f).setEase(Ease::Linear);
    tween::scaleBy(a.transform(), {0, 2, 0}, 0.25f);
    frames(16);
    EXPECT_NEAR(1.5f, a.transform().localScale().x, 1e-5f);
    frames(16);
    expectNear({4, 1, 0}, a.transform().position());
    expectNear({2, 3, 1}, a.transform().localScale());
}

TEST_F(TransformTween, FromToSetsTheStartAtOnce) {
    GameObject& a = object();
    tween::scale(a.transform(), 1, 0.5f).from(0.6f);
    // No frame has run yet: giving a start value writes it to the target immediately, so the
    // object is never drawn at its old scale.
    EXPECT_EQ(Vec3(0.6f), a.transform().localScale());
    frames(32);
    EXPECT_EQ(Vec3(1), a.transform().localScale());

    GameObject& b = object("b");
    b.transform().setPosition({1, 0, 0});
    // Without an argument, from() swaps the ends. The object jumps to 5 and travels back to the 1
    // it had when the tween was made.
    tween::move(b.transform(), {5, 0, 0}, 0.5f).from();
    EXPECT_EQ(Vec3(5, 0, 0), b.transform().position());
    frames(32);
    EXPECT_EQ(Vec3(1, 0, 0), b.transform().position());
}

TEST_F(TransformTween, FromAfterTheFirstStepIsIgnored) {
    GameObject& a = object();
    TweenHandle h = tween::moveX(a.transform(), 1, 0.5f).setEase(Ease::Linear);
    frames(16);
    // The tween has stepped, so its start is fixed. A late call neither moves the object to 10 nor
    // changes the path.
    h.from(10.0f);
    EXPECT_NEAR(0.5f, a.transform().position().x, 1e-5f);
}

TEST_F(TransformTween, RelativeEndIsAnOffsetFromTheStart) {
    GameObject& a = object();
    a.transform().setPosition({1, 0, 0});
    tween::moveX(a.transform(), 2, 0.25f).setRelative();
    frames(4);
    a.transform().setPosition({1, 5, 0}); // other axes are not the tween's
    frames(12);
    // x starts at 1 and the end is an offset of 2, which gives 3. The y set half way through stays
    // because the tween writes only x.
    EXPECT_EQ(Vec3(3, 5, 0), a.transform().position());
}

TEST_F(TransformTween, LoopsOfALeafTween) {
    struct Case {
        const char* name;
        LoopType type;
        int32_t loops;
        float xAtFrame20; // 0.3125 s of loops of 0.25 s
        float xAtEnd;
    };
    // Frame 20 is 0.0625 s into the second loop, a quarter of the way. Restart is at 0.25 again,
    // yoyo is coming back at 1 - 0.25 = 0.75, and incremental goes on from the first end at 1 +
    // 0.25. An even number of yoyo loops ends at the start, an odd number at the end.
    const std::vector<Case> cases = {
        {"restart", LoopType::Restart, 2, 0.25f, 1},
        {"yoyo", LoopType::Yoyo, 2, 0.75f, 0},
        {"yoyo three times", LoopType::Yoyo, 3, 0.75f, 1},
        {"incremental", LoopType::Incremental, 2, 1.25f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& a = object();
        int32_t completions = 0;
        tween::moveX(a.transform(), 1, 0.25f)
            .setEase(Ease::Linear)
            .setLoops(c.loops, c.type)
            .onComplete([&] { ++completions; });
        frames(20);
        EXPECT_NEAR(c.xAtFrame20, a.transform().position().x, 1e-5f);
        // Together with the 20 frames above this runs past the last loop, so a tween that wrote or
        // completed again after its end would be noticed.
        frames(16 * c.loops);
        EXPECT_EQ(c.xAtEnd, a.transform().position().x);
        EXPECT_EQ(1, completions);
        engine.destroy(&a);
    }
}

TEST_F(TransformTween, InfiniteLoopsKeepGoingAndAdditiveRestartSpins) {
    GameObject& a = object();
    const Quat start = a.transform().localRotation();
    TweenHandle spin = tween::localRotateBy(a.transform(), {0, 0, 1}, 360, 0.25f)
                           .setEase(Ease::Linear)
                           .setLoops(-1);
    // Ten whole turns and then 4 of 16 frames, a quarter turn. A count of -1 never finishes, so
    // the handle still reports playing.
    frames(16 * 10 + 4);
    EXPECT_TRUE(spin.isPlaying());
    EXPECT_NEAR(90, angleBetween(start, a.transform().localRotation()), 1e-2f);
}

TEST_F(TransformTween, DelayHoldsTheFirstWriteBack) {
    GameObject& a = object();
    tween::moveX(a.transform(), 1, 0.25f).setEase(Ease::Linear).setDelay(0.25f);
    frames(8);
    a.transform().setPosition({0, 0, 5}); // the start is read when the delay is over
    // The delay is 16 frames long, so it ends here with no time left over for the tween, and x has
    // not moved. Eight frames later the tween is half way.
    frames(8);
    EXPECT_EQ(Vec3(0, 0, 5), a.transform().position());
    frames(8);
    expectNear({0.5f, 0, 5}, a.transform().position());
}

} // namespace
} // namespace tp
