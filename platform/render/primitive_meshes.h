#pragma once

#include <platform/maths/types.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tp {

struct MeshVertex {
    Vec3 position;
    Vec3 normal; // unit, outward
};

// Triangles as index triples. Front faces wind clockwise seen from outside, as a left-handed
// world has it: for a triangle (a, b, c), cross(b - a, c - a) points along the outward normal.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

// The primitives of the physics MeshCollider, same sizes: "box" (unit cube), "sphere" (radius
// 0.5), "capsule" (radius 0.5, height 2 along y), "cylinder" (radius 0.5, height 2 along y),
// "plane" (10 x 10 in x and z, facing +y) and "quad" (1 x 1 in x and y, facing -z). Centred on
// the origin. nullopt for another name.
std::optional<MeshData> primitiveMesh(std::string_view name);
bool isPrimitiveMeshName(std::string_view name);

} // namespace tp
