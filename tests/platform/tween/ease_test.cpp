// The ease curves under test: their ends, key points and the overshoot of out-back.
#include <platform/tween/ease.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tp {
namespace {

// Runs each listed ease through its ends, compares chosen points with worked values, and measures
// how far out-back overshoots. The list is kept by hand, so a new ease gets the end checks only
// once it is added here.
constexpr Ease kAllEases[] = {
    Ease::Linear,    Ease::InSine,    Ease::OutSine,   Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic,
    Ease::InExpo,    Ease::OutExpo,   Ease::InOutExpo, Ease::InBack,    Ease::OutBack,
    Ease::InOutBack, Ease::OutBounce,
};

// The ends are compared without a tolerance because tweens rely on landing exactly on their end
// values. A bare formula may miss them: 2^(10(t - 1)) gives about 0.001 at t = 0. Times outside 0
// to 1 are held at the ends.
TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(0.0f, evaluateEase(ease, 0));
        EXPECT_EQ(1.0f, evaluateEase(ease, 1));
        EXPECT_EQ(0.0f, evaluateEase(ease, -0.5f));
        EXPECT_EQ(1.0f, evaluateEase(ease, 1.5f));
    }
}

TEST(Ease, KeyPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The values tie the families together. An out curve is 1 - in(1 - t), so OutExpo at 0.5 is 1
    // - 0.03125 = 0.96875. An in-out curve at 0.25 is half the in curve at 0.5, so InOutQuad gives
    // 0.25 / 2 = 0.125.
    const std::vector<Case> cases = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InSine, 0.5f, 0.292893f},
        {Ease::OutSine, 0.5f, 0.707107f},    {Ease::InOutSine, 0.25f, 0.146447f},
        {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f}, {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},       {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.9f, 0.988125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(c.expected, evaluateEase(c.ease, c.t), 1e-5f);
    }
}

TEST(Ease, OutBackOvershootPeaksWhereTheGameExpects) {
    struct Case {
        float from;
        float overshoot;
    };
    // Scale 0.6 -> 1 with s = 8 and 0.7 -> 1 with s = 10 both peak near 1.37.
    for (const Case& c : std::vector<Case>{{0.6f, 8}, {0.7f, 10}}) {
        float peak = 0;
        // The peak is found by sampling. For s = 8 the curve tops out near 1.936, and 0.6 + 0.4 *
        // 1.936 is about 1.375. For s = 10 it is near 2.224, and 0.7 + 0.3 * 2.224 is about 1.367.
        for (int32_t i = 0; i <= 1000; ++i) {
            const float eased =
                evaluateEase(Ease::OutBack, static_cast<float>(i) / 1000, c.overshoot);
            peak = std::max(peak, c.from + (1 - c.from) * eased);
        }
        EXPECT_NEAR(1.37f, peak, 0.01f) << "from " << c.from;
    }
}

} // namespace
} // namespace tp
