// Euler angles and quaternions converted both ways, and rotations built from axes and directions.
#include <platform/maths/rotation.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace tp {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesPerRadian = 180.0 / kPi;
constexpr float kZeroLength = 1e-5f;

// Below this cos(pitch) the yaw and roll axes coincide too closely to tell apart in float.
constexpr double kGimbalLockCos = 1e-3;

float radians(float degrees) {
    return static_cast<float>(static_cast<double>(degrees) / kDegreesPerRadian);
}

float wrapDegrees360(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0) {
        wrapped += 360.0;
    }
    auto result = static_cast<float>(wrapped);
    // A tiny negative angle wraps to just under 360, which float may round up to 360.
    if (result >= 360.0f || result == 0.0f) {
        result = 0.0f;
    }
    return result;
}

Quat normalizedOrIdentity(Quat q) {
    float len = glm::length(q);
    if (!(len > 0.0f) || !std::isfinite(len)) {
        return Quat(1, 0, 0, 0);
    }
    return q / len;
}

} // namespace

Quat eulerToQuat(Vec3 degrees) {
    Quat qx = glm::angleAxis(radians(degrees.x), Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(radians(degrees.y), Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(radians(degrees.z), Vec3(0, 0, 1));
    return qy * qx * qz;
}

namespace {

// Entries m<row><col> of R = Ry * Rx * Rz:
//   m12 = -sin(pitch), m02 = sin(yaw) cos(pitch), m22 = cos(yaw) cos(pitch),
//   m10 = sin(roll) cos(pitch), m11 = cos(roll) cos(pitch).
struct EulerEntries {
    double m00;
    double m02;
    double m10;
    double m11;
    double m12;
    double m20;
    double m22;
    double cosPitch;
};

// False for a quaternion of no length, whose angles all read 0.
bool readEntries(Quat q, EulerEntries& e) {
    // In double: the matrix entries of a float quaternion lose too much near the poles.
    double w = q.w;
    double x = q.x;
    double y = q.y;
    double z = q.z;
    double len = std::sqrt(w * w + x * x + y * y + z * z);
    if (!(len > 0.0)) {
        return false;
    }
    w /= len;
    x /= len;
    y /= len;
    z /= len;
    e.m00 = 1 - 2 * (y * y + z * z);
    e.m02 = 2 * (x * z + w * y);
    e.m10 = 2 * (x * y + w * z);
    e.m11 = 1 - 2 * (x * x + z * z);
    e.m12 = 2 * (y * z - w * x);
    e.m20 = 2 * (x * z - w * y);
    e.m22 = 1 - 2 * (x * x + y * y);
    e.cosPitch = std::sqrt(e.m10 * e.m10 + e.m11 * e.m11);
    return true;
}

float yawOf(const EulerEntries& e) {
    // With roll 0 at the poles, m00 = cos(yaw) and m20 = -sin(yaw).
    const double yaw =
        e.cosPitch > kGimbalLockCos ? std::atan2(e.m02, e.m22) : std::atan2(-e.m20, e.m00);
    return wrapDegrees360(yaw * kDegreesPerRadian);
}

Vec2 pitchRollOf(const EulerEntries& e) {
    const double pitch = std::atan2(-std::clamp(e.m12, -1.0, 1.0), e.cosPitch);
    const double roll = e.cosPitch > kGimbalLockCos ? std::atan2(e.m10, e.m11) : 0;
    return Vec2(wrapDegrees360(pitch * kDegreesPerRadian),
                wrapDegrees360(roll * kDegreesPerRadian));
}

// Without x and z, pitch's and roll's atan2s get a signed zero over 1 and both wrap to +0, so a
// turn about y alone needs neither worked out.
bool turnsAboutYOnly(Quat q) {
    return q.x == 0 && q.z == 0 && std::isfinite(q.w) && std::isfinite(q.y);
}

} // namespace

Vec3 quatToEuler(Quat q) {
    EulerEntries e{};
    if (!readEntries(q, e)) {
        return Vec3(0);
    }
    const float yaw = yawOf(e);
    if (turnsAboutYOnly(q)) {
        return Vec3(0, yaw, 0);
    }
    const Vec2 pitchRoll = pitchRollOf(e);
    return Vec3(pitchRoll.x, yaw, pitchRoll.y);
}

float quatToYaw(Quat q) {
    EulerEntries e{};
    return readEntries(q, e) ? yawOf(e) : 0.0f;
}

Vec2 quatToPitchRoll(Quat q) {
    if (turnsAboutYOnly(q)) {
        return Vec2(0);
    }
    EulerEntries e{};
    return readEntries(q, e) ? pitchRollOf(e) : Vec2(0);
}

Quat angleAxis(float degrees, Vec3 axis) {
    float len = glm::length(axis);
    if (len <= kZeroLength) {
        return Quat(1, 0, 0, 0);
    }
    return glm::angleAxis(radians(degrees), axis / len);
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    float forwardLength = glm::length(forward);
    if (forwardLength <= kZeroLength) {
        return Quat(1, 0, 0, 0);
    }
    Vec3 f = forward / forwardLength;
    Vec3 right = glm::cross(up, f);
    float rightLength = glm::length(right);
    if (rightLength <= kZeroLength) {
        return fromToRotation(Vec3(0, 0, 1), f);
    }
    right /= rightLength;
    Vec3 trueUp = glm::cross(f, right);
    glm::mat3 basis(right, trueUp, f);
    return normalizedOrIdentity(glm::quat_cast(basis));
}

Quat fromToRotation(Vec3 from, Vec3 to) {
    float fromLength = glm::length(from);
    float toLength = glm::length(to);
    if (fromLength <= kZeroLength || toLength <= kZeroLength) {
        return Quat(1, 0, 0, 0);
    }
    Vec3 a = from / fromLength;
    Vec3 b = to / toLength;
    float cosAngle = glm::dot(a, b);
    if (cosAngle < -1.0f + 1e-6f) {
        Vec3 axis = Vec3(0, 1, 0) - a * a.y;
        if (glm::length(axis) <= 1e-3f) {
            axis = Vec3(1, 0, 0) - a * a.x;
        }
        return Quat(0, glm::normalize(axis));
    }
    // Half-angle form: (1 + cos, a x b) normalised is the rotation by the angle about a x b.
    return normalizedOrIdentity(Quat(1.0f + cosAngle, glm::cross(a, b)));
}

Quat slerpClamped(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Quat from = normalizedOrIdentity(a);
    Quat to = normalizedOrIdentity(b);
    if (glm::dot(from, to) < 0.0f) {
        to = -to;
    }
    return normalizedOrIdentity(glm::slerp(from, to, t));
}

Vec3 rotateVector(Quat q, Vec3 v) {
    return q * v;
}

float angleBetween(Quat a, Quat b) {
    Quat delta = glm::inverse(normalizedOrIdentity(a)) * normalizedOrIdentity(b);
    // atan2 keeps precision for small angles, where acos of a value near 1 does not.
    double vectorPart = glm::length(Vec3(delta.x, delta.y, delta.z));
    double scalarPart = std::fabs(static_cast<double>(delta.w));
    return static_cast<float>(2.0 * std::atan2(vectorPart, scalarPart) * kDegreesPerRadian);
}

} // namespace tp
