// The geometry a collider gives to the physics world.
#pragma once

#include <platform/maths/types.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace tp {

// The geometry of one collider in its object's frame, scaled. The solid part may sit off the
// bounds (the plane and quad meshes get a thin slab behind their face so contacts are robust).
struct ShapeDesc {
    enum class Form : int32_t { Box, Sphere, Capsule, Cylinder };

    Form form = Form::Box;
    Vec3 offset{0, 0, 0};      // centre of the bounds in the object's frame
    Vec3 halfExtents{0, 0, 0}; // box: half sizes of the bounds
    float radius = 0;          // sphere, capsule, cylinder
    float halfHeight = 0;      // capsule: half the distance between the end centres; cylinder
    int32_t axis = 1;          // capsule, cylinder
    Vec3 solidOffset{0, 0, 0}; // box: where the solid slab sits relative to offset
    Vec3 solidHalfExtents{0, 0, 0};

    friend bool operator==(const ShapeDesc&, const ShapeDesc&) = default;
};

// The primitive meshes a mesh collider can name, as shapes in the mesh's own units.
std::optional<ShapeDesc> primitiveMeshShape(std::string_view mesh, Vec3 lossyScale);

// World half sizes of the shape's bounds under a world rotation.
Vec3 shapeExtents(const ShapeDesc& shape, Quat worldRotation);

} // namespace tp
