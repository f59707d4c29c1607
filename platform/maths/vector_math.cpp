// Normalising, lerping, turning and stepping vectors, and differences of angles.
#include <platform/maths/vector_math.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace tp {

namespace {

// Below this sine of the angle between them two unit vectors share a line.
constexpr float kParallelSine = 1e-6f;

// A unit vector perpendicular to the unit vector dir, in the vertical plane through it and on
// the +y side; for a vertical dir, +z.
Vec3 upwardPerpendicular(Vec3 dir) {
    Vec3 candidate = Vec3(0, 1, 0) - dir * dir.y;
    if (glm::length(candidate) <= 1e-3f) {
        candidate = Vec3(0, 0, 1) - dir * dir.z;
    }
    return glm::normalize(candidate);
}

} // namespace

Vec3 normalizeSafe(Vec3 v) {
    float len = glm::length(v);
    return len <= kZeroVectorLength ? Vec3(0) : v / len;
}

Vec2 normalizeSafe(Vec2 v) {
    float len = glm::length(v);
    return len <= kZeroVectorLength ? Vec2(0) : v / len;
}

float clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

float lerpClamped(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

Vec3 lerpClamped(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}

Vec3 slerpVector(Vec3 a, Vec3 b, float t) {
    t = clamp01(t);
    if (t <= 0.0f) {
        return a;
    }
    if (t >= 1.0f) {
        return b;
    }
    float lengthA = glm::length(a);
    float lengthB = glm::length(b);
    if (lengthA <= kZeroVectorLength || lengthB <= kZeroVectorLength) {
        return a + (b - a) * t;
    }
    Vec3 dirA = a / lengthA;
    Vec3 dirB = b / lengthB;
    float length = lengthA + (lengthB - lengthA) * t;

    float cosAngle = glm::dot(dirA, dirB);
    float sinAngle = glm::length(glm::cross(dirA, dirB));
    if (sinAngle < kParallelSine && cosAngle > 0.0f) {
        return glm::normalize(dirA + (dirB - dirA) * t) * length;
    }
    Vec3 toward;
    float angle = 0;
    if (sinAngle < kParallelSine) {
        toward = upwardPerpendicular(dirA);
        angle = 3.14159265358979f;
    } else {
        toward = glm::normalize(dirB - dirA * cosAngle);
        angle = std::atan2(sinAngle, cosAngle);
    }
    float turned = angle * t;
    return (dirA * std::cos(turned) + toward * std::sin(turned)) * length;
}

float moveTowards(float current, float target, float maxDelta) {
    float diff = target - current;
    if (std::fabs(diff) <= maxDelta) {
        return target;
    }
    return current + (diff > 0 ? maxDelta : -maxDelta);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 diff = target - current;
    float distance = glm::length(diff);
    if (distance <= maxDelta || distance == 0.0f) {
        return target;
    }
    return current + diff / distance * maxDelta;
}

float deltaAngle(float a, float b) {
    double diff = std::fmod(static_cast<double>(b) - static_cast<double>(a), 360.0);
    if (diff > 180.0) {
        diff -= 360.0;
    } else if (diff <= -180.0) {
        diff += 360.0;
    }
    auto result = static_cast<float>(diff);
    // Just above -180 in double can round to -180 in float, which is outside the range.
    return result <= -180.0f ? 180.0f : result;
}

} // namespace tp
