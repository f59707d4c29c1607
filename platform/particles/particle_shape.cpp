// Drawing a new particle's start and direction from a sphere, a cone or a box.
#include <platform/particles/particle_shape.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tp {

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Vec3 randomUnitVector(Random& random) {
    const float z = random.range(-1.0f, 1.0f);
    const float turn = random.value() * kTwoPi;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(turn), ring * std::sin(turn), z};
}
} // namespace

ShapeSample sampleShape(const ParticleShape& shape, Random& random) {
    switch (shape.kind) {
    case ParticleShapeKind::Sphere: {
        const Vec3 direction = randomUnitVector(random);
        // The cube root spreads starts evenly through the volume, not bunched at the centre.
        const float distance = shape.radius * std::cbrt(random.value());
        return {direction * distance, direction};
    }
    case ParticleShapeKind::Box: {
        const Vec3 position{random.range(-0.5f, 0.5f) * shape.boxSize.x,
                            random.range(-0.5f, 0.5f) * shape.boxSize.y,
                            random.range(-0.5f, 0.5f) * shape.boxSize.z};
        return {position, {0, 0, 1}};
    }
    case ParticleShapeKind::Cone:
    default: {
        const float spread = std::sqrt(random.value()); // even over the disc's area
        const float turn = random.value() * kTwoPi;
        const Vec3 outward{std::cos(turn), std::sin(turn), 0};
        const float tilt = shape.angle * kDegToRad * spread;
        const Vec3 direction = outward * std::sin(tilt) + Vec3{0, 0, 1} * std::cos(tilt);
        return {outward * (shape.radius * spread), direction};
    }
    }
}

} // namespace tp
