// Test expectations on vectors and on Euler angles read back.
#pragma once

#include <platform/maths/types.h>
#include <platform/maths/vector_math.h>

#include <gtest/gtest.h>

namespace tp::expectations {

inline void expectNear(Vec3 expected, Vec3 actual, float tolerance) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Euler angles as read back: each in [0, 360) and equal to the wanted angle modulo 360.
inline void expectSameAngles(Vec3 expected, Vec3 actual, float tolerance) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(actual[axis], 0.0f);
        EXPECT_LT(actual[axis], 360.0f);
        EXPECT_NEAR(0.0f, deltaAngle(expected[axis], actual[axis]), tolerance)
            << "axis " << axis << ": expected " << expected[axis] << ", got " << actual[axis];
    }
}

} // namespace tp::expectations
