// Vector helpers that game code moves things with: safe normalising, lerps, steps and angles.
#pragma once

#include <platform/maths/types.h>

namespace tp {

// Lengths at or below this count as zero for normalising and slerp.
inline constexpr float kZeroVectorLength = 1e-5f;

Vec3 normalizeSafe(Vec3 v);
Vec2 normalizeSafe(Vec2 v);

float clamp01(float t);
float lerpClamped(float a, float b, float t);
Vec3 lerpClamped(Vec3 a, Vec3 b, float t);

// The direction turns at a constant angular rate while the length is lerped; t is clamped to
// [0, 1]. With a zero vector at either end it lerps. Opposite directions turn in the vertical
// plane through both, passing +y; when both are vertical they pass +z.
Vec3 slerpVector(Vec3 a, Vec3 b, float t);

// Steps current toward target by at most maxDelta without overshooting.
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);

// The signed shortest turn from a to b, in degrees in (-180, 180].
float deltaAngle(float a, float b);

} // namespace tp
