// Vector helpers under test: normalising, lerps, slerp's edge cases, steps and angles.
#include <platform/maths/vector_math.h>

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

namespace tp {
namespace {

// Checks the vector helpers at the points where plain formulas break down: lengths near zero,
// factors outside 0 to 1, opposite or parallel directions, and steps longer than the distance
// left. Results that should be returned untouched are compared exactly; computed ones go through
// expectNear, which compares each component.
void expectNear(Vec3 expected, Vec3 actual, float tolerance = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

TEST(NormalizeSafe, ZeroAtOrBelowTheThreshold) {
    EXPECT_EQ(Vec3(0), normalizeSafe(Vec3(0)));
    EXPECT_EQ(Vec3(0), normalizeSafe(Vec3(1e-5f, 0, 0)));
    EXPECT_EQ(Vec2(0), normalizeSafe(Vec2(0, -1e-6f)));
    // A length of 1e-5 still counts as zero, while twice that is scaled to a unit vector.
    expectNear({1, 0, 0}, normalizeSafe(Vec3(2e-5f, 0, 0)));
    expectNear({0.6f, 0, -0.8f}, normalizeSafe(Vec3(3, 0, -4)));
    EXPECT_NEAR(1.0f, glm::length(normalizeSafe(Vec2(-5, 12))), 1e-6f);
}

TEST(LerpClamped, ClampsT) {
    EXPECT_EQ(2.0f, lerpClamped(2.0f, 4.0f, -1.0f));
    EXPECT_EQ(4.0f, lerpClamped(2.0f, 4.0f, 1.5f));
    EXPECT_EQ(3.0f, lerpClamped(2.0f, 4.0f, 0.5f));
    expectNear({1, 2, 3}, lerpClamped(Vec3(0), Vec3(1, 2, 3), 7.0f));
    EXPECT_EQ(0.0f, clamp01(-0.5f));
    EXPECT_EQ(1.0f, clamp01(2.0f));
}

// A third of the right angle is 30 degrees, and the length is a third of the way from 2 to 4,
// about 2.667.
TEST(SlerpVector, ConstantAngularRateAndLerpedLength) {
    Vec3 a(2, 0, 0);
    Vec3 b(0, 0, 4);
    Vec3 third = slerpVector(a, b, 1.0f / 3.0f);
    float expectedLength = 2.0f + 2.0f / 3.0f;
    EXPECT_NEAR(expectedLength, glm::length(third), 1e-5f);
    float cos30 = std::sqrt(3.0f) / 2.0f;
    expectNear(Vec3(cos30, 0, 0.5f) * expectedLength, third);
    expectNear(a, slerpVector(a, b, -2.0f));
    expectNear(b, slerpVector(a, b, 5.0f));
}

// Opposite vectors fix no plane to turn in, so the path goes through up. Halfway between lengths 1
// and 3, the result is 2 long.
TEST(SlerpVector, OppositeVectorsPassOverTheTop) {
    expectNear({0, 1, 0}, slerpVector({1, 0, 0}, {-1, 0, 0}, 0.5f));
    expectNear({0, 2, 0}, slerpVector({0, 0, -1}, {0, 0, 3}, 0.5f));
    float half = std::sqrt(0.5f);
    // A quarter of the half turn is 45 degrees.
    expectNear({half, half, 0}, slerpVector({1, 0, 0}, {-1, 0, 0}, 0.25f));
    // A tilted pair turns in the vertical plane through it, on the upper side.
    Vec3 tilted = normalizeSafe(Vec3(1, 1, 0));
    Vec3 middle = slerpVector(tilted, -tilted, 0.5f);
    expectNear(normalizeSafe(Vec3(-1, 1, 0)), middle);
}

// A vertical pair has no upper side. Which horizontal direction is taken is left open, but it must
// be the same on each call.
TEST(SlerpVector, OppositeVerticalVectorsStillTurn) {
    Vec3 middle = slerpVector({0, 1, 0}, {0, -1, 0}, 0.5f);
    EXPECT_NEAR(1.0f, glm::length(middle), 1e-5f);
    EXPECT_NEAR(0.0f, middle.y, 1e-5f);
    EXPECT_EQ(middle, slerpVector({0, 1, 0}, {0, -1, 0}, 0.5f));
}

TEST(SlerpVector, ZeroVectorsLerp) {
    expectNear({1, 0, 0}, slerpVector(Vec3(0), {2, 0, 0}, 0.5f));
    // A zero vector has no direction, so this is a straight lerp: 3 * (1 - 0.75) = 0.75.
    expectNear({0, 0.75f, 0}, slerpVector({0, 3, 0}, Vec3(0), 0.75f));
    EXPECT_EQ(Vec3(0), slerpVector(Vec3(0), Vec3(0), 0.3f));
}

// The sine of so small an angle is almost zero, and dividing by it could spoil the result.
TEST(SlerpVector, NearlyParallelStaysFinite) {
    Vec3 result = slerpVector({0, 0, 1}, {0, 1e-7f, 1}, 0.5f);
    expectNear({0, 0, 1}, result);
}

TEST(MoveTowards, StopsAtTheTarget) {
    EXPECT_EQ(3.0f, moveTowards(1.0f, 10.0f, 2.0f));
    EXPECT_EQ(-1.0f, moveTowards(1.0f, -10.0f, 2.0f));
    // Just 0.5 is left and the step is 2, so the result is the target itself, without overshoot.
    EXPECT_EQ(10.0f, moveTowards(9.5f, 10.0f, 2.0f));
    expectNear({0, 0, 2}, moveTowards(Vec3(0), {0, 0, 10}, 2.0f));
    EXPECT_EQ(Vec3(1, 2, 3), moveTowards(Vec3(1, 2, 2.5f), {1, 2, 3}, 2.0f));
    // The distance is zero here, so there is no direction to divide out.
    EXPECT_EQ(Vec3(1, 2, 3), moveTowards(Vec3(1, 2, 3), {1, 2, 3}, 0.0f));
}

TEST(DeltaAngle, ShortestSignedTurn) {
    struct Case {
        float from;
        float to;
        float delta;
    };
    // Results lie above -180 and up to 180, so a half turn is positive either way round. 190
    // becomes 190 - 360 = -170, and -181 becomes 179.
    const std::vector<Case> cases = {
        {10, 350, -20}, {350, 10, 20}, {0, 180, 180},  {0, -180, 180}, {180, 0, 180},
        {0, 540, 180},  {30, 30, 0},   {0, 190, -170}, {-720, 45, 45}, {0, -181, 179},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.delta, deltaAngle(c.from, c.to), 1e-4f) << c.from << " -> " << c.to;
    }
}

} // namespace
} // namespace tp
