// Each collider's geometry worked out in its object's frame, and its extent once turned.
#include <platform/physics/collider_shape.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace tp {

namespace {

// Half the thickness of the slab behind a flat mesh: thick enough for stable contacts.
constexpr float kFlatSlabHalf = 0.05f;

ShapeDesc boxShape(Vec3 halfExtents) {
    ShapeDesc d;
    d.form = ShapeDesc::Form::Box;
    d.halfExtents = halfExtents;
    d.solidHalfExtents = halfExtents;
    return d;
}

} // namespace

std::optional<ShapeDesc> primitiveMeshShape(std::string_view mesh, Vec3 lossyScale) {
    const Vec3 s = glm::abs(lossyScale);
    if (mesh == "box")
        return boxShape(s * 0.5f);
    if (mesh == "sphere") {
        ShapeDesc d;
        d.form = ShapeDesc::Form::Sphere;
        d.radius = 0.5f * std::max({s.x, s.y, s.z});
        return d;
    }
    if (mesh == "capsule") {
        ShapeDesc d;
        d.form = ShapeDesc::Form::Capsule;
        d.axis = 1;
        d.radius = 0.5f * std::max(s.x, s.z);
        d.halfHeight = std::max(0.0f, s.y - d.radius);
        return d;
    }
    if (mesh == "cylinder") {
        ShapeDesc d;
        d.form = ShapeDesc::Form::Cylinder;
        d.axis = 1;
        d.radius = 0.5f * std::max(s.x, s.z);
        d.halfHeight = s.y;
        return d;
    }
    if (mesh == "plane") { // 10 x 10 in x and z, facing +y
        ShapeDesc d = boxShape({5 * s.x, 0, 5 * s.z});
        d.solidHalfExtents = {5 * s.x, kFlatSlabHalf, 5 * s.z};
        d.solidOffset = {0, -kFlatSlabHalf, 0};
        return d;
    }
    if (mesh == "quad") { // 1 x 1 in x and y, facing -z
        ShapeDesc d = boxShape({0.5f * s.x, 0.5f * s.y, 0});
        d.solidHalfExtents = {0.5f * s.x, 0.5f * s.y, kFlatSlabHalf};
        d.solidOffset = {0, 0, kFlatSlabHalf};
        return d;
    }
    return std::nullopt;
}

Vec3 shapeExtents(const ShapeDesc& shape, Quat worldRotation) {
    const glm::mat3 m = glm::mat3_cast(worldRotation); // column j: local axis j in world
    Vec3 e{0, 0, 0};
    switch (shape.form) {
    case ShapeDesc::Form::Box:
        for (int i = 0; i < 3; ++i)
            e[i] = std::abs(m[0][i]) * shape.halfExtents.x +
                   std::abs(m[1][i]) * shape.halfExtents.y +
                   std::abs(m[2][i]) * shape.halfExtents.z;
        break;
    case ShapeDesc::Form::Sphere:
        e = Vec3(shape.radius);
        break;
    case ShapeDesc::Form::Capsule: {
        const Vec3 a = m[shape.axis];
        for (int i = 0; i < 3; ++i)
            e[i] = std::abs(a[i]) * shape.halfHeight + shape.radius;
        break;
    }
    case ShapeDesc::Form::Cylinder: {
        // The rim circle spans r * sqrt(1 - a_i^2) along world axis i.
        const Vec3 a = m[shape.axis];
        for (int i = 0; i < 3; ++i)
            e[i] = std::abs(a[i]) * shape.halfHeight +
                   shape.radius * std::sqrt(std::max(0.0f, 1 - a[i] * a[i]));
        break;
    }
    }
    return e;
}

} // namespace tp
