// The primitive meshes that renderers draw, as vertices and triangles.
#pragma once

#include <platform/maths/types.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tp {

// Texture coordinates run 0..1, v up. Each face of a box, plane or quad holds the whole
// picture upright as seen from outside; the round shapes take it straight on from -z, in x and
// y across their size, so a flattened sphere facing -z shows it like a decal.
struct MeshVertex {
    Vec3 position;
    Vec3 normal; // unit, outward
    Vec2 uv;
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
