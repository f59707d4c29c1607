// Rotations under test: Euler angles read back, axis conventions, looking and turning.
#include <platform/maths/rotation.h>
#include <platform/maths/same_bits.h>
#include <platform/maths/vector_math.h>

#include <gtest/gtest.h>
#include <tests/support/vector_expectations.h>

#include <cmath>
#include <vector>

namespace tp {
namespace {

// Builds quaternions from Euler angles, directions and axes, then checks them by reading the
// angles back or by turning known vectors. Angles are in degrees, forward is +z, up is +y and
// right is +x. One rotation can have several Euler readings and two quaternions of opposite sign,
// so where the reading may differ the tests compare with angleBetween or by the vectors turned.
// Tolerances vary with the case, from exact bits to a hundredth of a degree at the poles.
constexpr float kVectorTolerance = 1e-5f;

void expectNear(Vec3 expected, Vec3 actual, float tolerance = kVectorTolerance) {
    expectations::expectNear(expected, actual, tolerance);
}

using expectations::expectSameAngles;

TEST(EulerAngles, ReadBackWhatWasSet) {
    struct Case {
        Vec3 set;
        Vec3 readBack;
    };
    // Readings come back between 0 and 360, so -30 is read as 330, 370 as 10 and 720 as 0. The
    // pitches stay within 90 degrees of level, because beyond that the reading changes on all
    // three axes.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{45, 0, 0}, {45, 0, 0}},
        {{0, 270, 0}, {0, 270, 0}},
        {{300, 45, 10}, {300, 45, 10}},
        {{80, 200, 350}, {80, 200, 350}},
        {{275, 10, 180}, {275, 10, 180}},
        {{359.99f, 0.01f, 359.999f}, {359.99f, 0.01f, 359.999f}},
        {{0.0005f, 359.9995f, 0.001f}, {0.0005f, 359.9995f, 0.001f}},
        {{-30, -45, -10}, {330, 315, 350}},
        {{0, 370, 0}, {0, 10, 0}},
        {{-85, 720, -180}, {275, 0, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set.x << ", " << c.set.y << ", " << c.set.z);
        expectSameAngles(c.readBack, quatToEuler(eulerToQuat(c.set)), 1e-4f);
    }
}

// A pitch of 120 is read as 180 - 120 = 60, with yaw and roll each turned by half a circle: 30
// becomes 210 and 0 becomes 180. The numbers differ, but the rotation is the same.
TEST(EulerAngles, PitchPastVerticalComesBackAsTheSameRotation) {
    Quat set = eulerToQuat({120, 30, 0});
    Vec3 readBack = quatToEuler(set);
    expectSameAngles({60, 210, 180}, readBack, 1e-3f);
    EXPECT_LT(angleBetween(set, eulerToQuat(readBack)), 1e-3f);
}

TEST(EulerAngles, ReadChangeAndWriteBackKeepsTheOtherAxes) {
    Vec3 angles = quatToEuler(eulerToQuat({10, 350, 5}));
    // 350 + 20 makes 370, which reads back as 10. The local value is not wrapped, so taking 40 off
    // it below gives 330.
    angles.y += 20;
    expectSameAngles({10, 10, 5}, quatToEuler(eulerToQuat(angles)), 1e-4f);
    angles.y -= 40;
    expectSameAngles({10, 330, 5}, quatToEuler(eulerToQuat(angles)), 1e-4f);
}

TEST(EulerAngles, GimbalLockPutsAllYawInY) {
    struct Case {
        Vec3 set;
        Vec3 readBack;
    };
    // Looking straight down (x 90) roll and yaw turn about the same line: y - z survives; looking
    // straight up, y + z.
    const std::vector<Case> cases = {
        {{90, 30, 20}, {90, 10, 0}},
        {{90, 0, 45}, {90, 315, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
        {{270, 100, 0}, {270, 100, 0}},
    };
    // For example, {90, 30, 20} keeps 30 - 20 = 10 as yaw, {90, 0, 45} gives -45, read as 315, and
    // {-90, 30, 20} gives 30 + 20 = 50.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set.x << ", " << c.set.y << ", " << c.set.z);
        Quat q = eulerToQuat(c.set);
        Vec3 readBack = quatToEuler(q);
        expectSameAngles(c.readBack, readBack, 1e-2f);
        // Exactly zero, not merely close: roll is given up entirely and yaw carries the whole
        // turn.
        EXPECT_EQ(readBack.z, 0.0f);
        EXPECT_LT(angleBetween(q, eulerToQuat(readBack)), 1e-2f);
    }
}

TEST(EulerAngles, EachPartIsTheWholeReadingBitForBit) {
    // The list mixes ordinary turns, both poles, signed zeros, quaternions that are not of unit
    // length and the zero quaternion, so the partial readings must follow the whole one in the odd
    // cases too.
    const std::vector<Quat> cases = {
        eulerToQuat({10, 20, 30}),   eulerToQuat({300, 45, 10}), eulerToQuat({0, 137.5f, 0}),
        eulerToQuat({90, 30, 20}),   eulerToQuat({-90, 30, 20}), Quat(0.5f, -0.0f, 2, 0),
        Quat(-0.7f, 0, 0.3f, -0.0f), Quat(0, 0, 0, 0),           Quat(2, 0.001f, 0, 0),
        Quat(0.9f, 0, 0.1f, 1e-30f),
    };
    for (const Quat& q : cases) {
        SCOPED_TRACE(testing::Message() << q.w << " " << q.x << " " << q.y << " " << q.z);
        const Vec3 whole = quatToEuler(q);
        const float yaw = quatToYaw(q);
        const Vec2 pitchRoll = quatToPitchRoll(q);
        // Bits are compared because == would accept -0 for +0. In pitchRoll, x is the pitch and y
        // is the roll.
        EXPECT_TRUE(sameBits(yaw, whole.y));
        EXPECT_TRUE(sameBits(pitchRoll.x, whole.x));
        EXPECT_TRUE(sameBits(pitchRoll.y, whole.z));
    }
}

TEST(EulerAngles, ATurnAboutYAloneReadsPositiveZeroPitchAndRoll) {
    struct Case {
        Quat q;
        float yaw;
    };
    // Zeros of either sign in x and z, and either sign of w and y.
    const std::vector<Case> cases = {
        {eulerToQuat({0, 200, 0}), 200},
        {Quat(std::cos(0.5f), -0.0f, std::sin(0.5f), -0.0f), 57.29578f},
        {Quat(-std::cos(0.5f), 0.0f, std::sin(0.5f), -0.0f), 302.7042f},
        {Quat(0, -0.0f, -1, 0.0f), 180},
        {Quat(3, 0, 0, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        const Vec3 read = quatToEuler(c.q);
        EXPECT_NEAR(read.y, c.yaw, 1e-3f);
        for (float tilt : {read.x, read.z, quatToPitchRoll(c.q).x, quatToPitchRoll(c.q).y}) {
            EXPECT_EQ(tilt, 0.0f);
            // The comparison with 0 also passes for -0, so the sign needs its own check.
            EXPECT_FALSE(std::signbit(tilt));
        }
    }
}

// Positive yaw turns forward to the right, positive pitch dips it towards -y, and positive roll
// lifts right towards up.
TEST(AxisConventions, YawAndPitchSigns) {
    expectNear({1, 0, 0}, rotateVector(eulerToQuat({0, 90, 0}), {0, 0, 1}));
    expectNear({0, -std::sqrt(0.5f), std::sqrt(0.5f)},
               rotateVector(eulerToQuat({45, 0, 0}), {0, 0, 1}));
    expectNear({0, 1, 0}, rotateVector(eulerToQuat({0, 0, 90}), {1, 0, 0}));
    expectNear({1, 0, 0}, rotateVector(angleAxis(90, {0, 1, 0}), {0, 0, 1}));
}

TEST(AxisConventions, EulerAppliesZThenXThenY) {
    // Pitch before yaw: forward dips to -y and stays there under the yaw.
    expectNear({0, -1, 0}, rotateVector(eulerToQuat({90, 90, 0}), {0, 0, 1}));
    // The pitch takes up to +z, and the yaw then takes +z to +x.
    expectNear({1, 0, 0}, rotateVector(eulerToQuat({90, 90, 0}), {0, 1, 0}));
    // Roll before pitch: right rolls up to +y, which the pitch then turns to +z.
    expectNear({0, 0, 1}, rotateVector(eulerToQuat({90, 0, 90}), {1, 0, 0}));
}

TEST(LookRotation, ForwardDownAtFortyFiveDegrees) {
    // The length is slightly under 1, so the result is compared with the normalized direction.
    Vec3 forward(0, -0.707f, 0.707f);
    Quat q = lookRotation(forward);
    expectNear(normalizeSafe(forward), rotateVector(q, {0, 0, 1}));
    expectNear({0, std::sqrt(0.5f), std::sqrt(0.5f)}, rotateVector(q, {0, 1, 0}));
    expectSameAngles({45, 0, 0}, quatToEuler(q), 1e-3f);
}

TEST(LookRotation, YawFromTheForwardDirection) {
    expectSameAngles({0, 90, 0}, quatToEuler(lookRotation({3, 0, 0})), 1e-4f);
    expectSameAngles({0, 180, 0}, quatToEuler(lookRotation({0, 0, -1})), 1e-4f);
    // The up hint rolls the rotation.
    expectNear({-1, 0, 0}, rotateVector(lookRotation({0, 0, 1}, {-1, 0, 0}), {0, 1, 0}));
}

TEST(LookRotation, DegenerateInputs) {
    Quat identity(1, 0, 0, 0);
    EXPECT_LT(angleBetween(identity, lookRotation({0, 0, 0})), 1e-4f);
    // Normalized, this would point straight up; it is too short to count as a direction and gives
    // the identity, like zero.
    EXPECT_LT(angleBetween(identity, lookRotation({0, 1e-7f, 0})), 1e-4f);

    // Forward lies along the up hint here, which leaves the roll undefined. Just the forward
    // direction and the unit length are checked.
    for (Vec3 forward : {Vec3(0, 1, 0), Vec3(0, -2, 0)}) {
        Quat q = lookRotation(forward, {0, 1, 0});
        expectNear(normalizeSafe(forward), rotateVector(q, {0, 0, 1}));
        EXPECT_NEAR(1.0f, glm::length(q), 1e-5f);
    }
}

TEST(FromToRotation, TakesFromOntoTo) {
    struct Case {
        Vec3 from;
        Vec3 to;
    };
    // The last four pairs are opposites, where the cross product is zero and gives no axis to turn
    // about. Lengths differ in some pairs, as only direction matters.
    const std::vector<Case> cases = {
        {{1, 0, 0}, {0, 1, 0}},   {{0, 0, 2}, {0, 0, 5}},  {{1, 2, 3}, {-3, 0.5f, 2}},
        {{0, 0, 1}, {0, 0, -1}},  {{1, 0, 0}, {-4, 0, 0}}, {{0, 1, 0}, {0, -1, 0}},
        {{1, 1, 0}, {-1, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to " << c.to.x << ", " << c.to.y << ", " << c.to.z);
        Quat q = fromToRotation(c.from, c.to);
        EXPECT_NEAR(1.0f, glm::length(q), 1e-5f);
        expectNear(normalizeSafe(c.to), rotateVector(q, normalizeSafe(c.from)));
    }
}

// Many axes turn +z onto -z. Up staying at +y shows that the turn is about y and does not flip
// things over.
TEST(FromToRotation, OppositeHorizontalTurnsAboutY) {
    Quat q = fromToRotation({0, 0, 1}, {0, 0, -1});
    expectNear({0, 1, 0}, rotateVector(q, {0, 1, 0}));
}

TEST(QuaternionSlerp, ClampedAndShortest) {
    Quat a = eulerToQuat({0, 350, 0});
    Quat b = eulerToQuat({0, 10, 0});
    // From 350 to 10 is a turn of 20 degrees through 0, so halfway is 0 and not 180.
    expectSameAngles({0, 0, 0}, quatToEuler(slerpClamped(a, b, 0.5f)), 1e-3f);
    // The same orientation given with the opposite sign must not take the long way round.
    expectSameAngles({0, 0, 0}, quatToEuler(slerpClamped(a, -b, 0.5f)), 1e-3f);
    EXPECT_LT(angleBetween(b, slerpClamped(a, b, 3.0f)), 1e-3f);
    EXPECT_LT(angleBetween(a, slerpClamped(a, b, -1.0f)), 1e-3f);
    // Inputs of length 2 and 0.5 must still give a unit result.
    EXPECT_NEAR(1.0f, glm::length(slerpClamped(a * 2.0f, b * 0.5f, 0.3f)), 1e-5f);
}

TEST(AngleBetween, Degrees) {
    EXPECT_NEAR(70.0f, angleBetween(eulerToQuat({0, 30, 0}), eulerToQuat({0, 100, 0})), 1e-3f);
    EXPECT_NEAR(20.0f, angleBetween(eulerToQuat({0, 350, 0}), eulerToQuat({0, 10, 0})), 1e-3f);
    Quat q = eulerToQuat({10, 20, 30});
    // q and -q are the same rotation, so the angle is 0 and not 360.
    EXPECT_NEAR(0.0f, angleBetween(q, -q), 1e-3f);
    // The cosine of half this angle is about 1 - 4e-9, which a float rounds to 1, so an arccosine
    // of it would read 0 and miss the tolerance.
    EXPECT_NEAR(0.01f, angleBetween(q, q * angleAxis(0.01f, {1, 0, 0})), 1e-3f);
}

} // namespace
} // namespace tp
