// Rotations in the engine's left-handed axes: Euler angles, axes and looking along a direction.
#pragma once

#include <platform/maths/types.h>

// Left-handed axes: x right, y up, z forward. A positive angle about y turns +z toward +x; a
// positive angle about x pitches +z down toward -y. The usual rotation matrices give exactly
// this, so glm's quaternions are used unchanged.
//
// Euler angles are degrees (x, y, z), applied about fixed axes z first, then x, then y:
// q = qy * qx * qz.

namespace tp {

Quat eulerToQuat(Vec3 degrees);

// Each component in [0, 360). x is read back within [0, 90] or [270, 360), so a value set
// with x in (90, 270) comes back as the equal rotation with y and z turned by 180. At x = +-90
// all yaw goes to y and z is 0.
Vec3 quatToEuler(Quat q);
// quatToEuler's y alone, and its x and z alone, bit for bit, for callers that need only part.
float quatToYaw(Quat q);
Vec2 quatToPitchRoll(Quat q);

// A zero axis gives the identity.
Quat angleAxis(float degrees, Vec3 axis);

// Rotation whose +z is forward and whose +y is as close to up as possible. A forward of about
// zero length gives the identity; an up parallel to forward falls back to the least turn from
// +z onto forward.
Quat lookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));

// Least turn taking from's direction onto to's. Opposite directions turn 180 degrees about y
// when that is perpendicular to them, else about x. Either zero gives the identity.
Quat fromToRotation(Vec3 from, Vec3 to);

// Shortest path, t clamped to [0, 1], inputs and result normalised.
Quat slerpClamped(Quat a, Quat b, float t);

Vec3 rotateVector(Quat q, Vec3 v);

// Degrees in [0, 180] between the two orientations.
float angleBetween(Quat a, Quat b);

} // namespace tp
