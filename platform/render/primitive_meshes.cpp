// Building the primitive meshes: box, sphere, capsule, cylinder, plane and quad.
#include <platform/render/primitive_meshes.h>

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace tp {

namespace {

constexpr int32_t kSegments = 32; // around the y axis
constexpr int32_t kRingsPerHalf = 8;

void addQuadFace(MeshData& mesh, Vec3 centre, Vec3 normal, Vec3 t, float halfS, float halfT) {
    // With s = t x n, cross(s, t) = n: corners in the order below wind front-facing.
    const Vec3 s = glm::cross(t, normal);
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    const std::array<Vec3, 4> corners = {
        centre - s * halfS - t * halfT, centre + s * halfS - t * halfT,
        centre + s * halfS + t * halfT, centre - s * halfS + t * halfT};
    // Seen from outside, looking along -normal with t up, -s points right.
    const std::array<Vec2, 4> uvs = {Vec2(1, 0), Vec2(0, 0), Vec2(0, 1), Vec2(1, 1)};
    for (size_t i = 0; i < corners.size(); ++i)
        mesh.vertices.push_back({corners[i], normal, uvs[i]});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        mesh.indices.push_back(base + i);
}

MeshData box() {
    MeshData mesh;
    const std::array<std::pair<Vec3, Vec3>, 6> faces = {{{{1, 0, 0}, {0, 1, 0}},
                                                         {{-1, 0, 0}, {0, 1, 0}},
                                                         {{0, 1, 0}, {0, 0, 1}},
                                                         {{0, -1, 0}, {0, 0, 1}},
                                                         {{0, 0, 1}, {0, 1, 0}},
                                                         {{0, 0, -1}, {0, 1, 0}}}};
    for (const auto& [normal, t] : faces)
        addQuadFace(mesh, normal * 0.5f, normal, t, 0.5f, 0.5f);
    return mesh;
}

// One point of a profile in the (radius, y) half plane, with its outward normal there.
struct ProfilePoint {
    float radius;
    float y;
    Vec2 normal; // (radial, y)
};

// Revolves a profile running from the top down about the y axis. Going down the profile and
// then around towards +z from +x makes the winding below front-facing; triangles that collapse
// at the axis are dropped.
MeshData revolve(const std::vector<ProfilePoint>& profile) {
    MeshData mesh;
    const int32_t ring = kSegments + 1; // the seam is doubled
    const float top = profile.front().y, bottom = profile.back().y;
    for (const ProfilePoint& p : profile)
        for (int32_t j = 0; j < ring; ++j) {
            const float phi = glm::two_pi<float>() * static_cast<float>(j) / kSegments;
            const float c = std::cos(phi), s = std::sin(phi);
            const Vec3 at{p.radius * c, p.y, p.radius * s};
            mesh.vertices.push_back(
                {at,
                 glm::normalize(Vec3(p.normal.x * c, p.normal.y, p.normal.x * s)),
                 {0.5f + at.x, (at.y - bottom) / (top - bottom)}});
        }
    auto at = [&](size_t i, int32_t j) { return static_cast<uint32_t>(i * ring + j); };
    auto addIfSolid = [&](uint32_t a, uint32_t b, uint32_t c) {
        const Vec3 pa = mesh.vertices[a].position;
        const Vec3 area =
            glm::cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa);
        if (glm::length(area) > 1e-7f)
            mesh.indices.insert(mesh.indices.end(), {a, b, c});
    };
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        // Two profile points at one place only change the normal (a crease).
        if (profile[i].radius == profile[i + 1].radius && profile[i].y == profile[i + 1].y)
            continue;
        for (int32_t j = 0; j < kSegments; ++j) {
            addIfSolid(at(i, j), at(i, j + 1), at(i + 1, j));
            addIfSolid(at(i + 1, j), at(i, j + 1), at(i + 1, j + 1));
        }
    }
    return mesh;
}

// A half circle of radius 0.5 from theta0 to theta1 (polar angle from +y), centred at y.
void addArc(std::vector<ProfilePoint>& profile, float centreY, float theta0, float theta1) {
    for (int32_t i = 0; i <= kRingsPerHalf; ++i) {
        const float theta =
            theta0 + (theta1 - theta0) * static_cast<float>(i) / static_cast<float>(kRingsPerHalf);
        const float s = std::sin(theta), c = std::cos(theta);
        profile.push_back({0.5f * s, centreY + 0.5f * c, {s, c}});
    }
}

MeshData sphere() {
    std::vector<ProfilePoint> profile;
    addArc(profile, 0, 0, glm::half_pi<float>());
    profile.pop_back(); // the equator once
    addArc(profile, 0, glm::half_pi<float>(), glm::pi<float>());
    return revolve(profile);
}

MeshData capsule() {
    std::vector<ProfilePoint> profile;
    addArc(profile, 0.5f, 0, glm::half_pi<float>());
    addArc(profile, -0.5f, glm::half_pi<float>(), glm::pi<float>());
    return revolve(profile);
}

MeshData cylinder() {
    return revolve({{0, 1, {0, 1}},
                    {0.5f, 1, {0, 1}},
                    {0.5f, 1, {1, 0}},
                    {0.5f, -1, {1, 0}},
                    {0.5f, -1, {0, -1}},
                    {0, -1, {0, -1}}});
}

MeshData plane() {
    MeshData mesh;
    addQuadFace(mesh, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 5, 5);
    return mesh;
}

MeshData quad() {
    MeshData mesh;
    addQuadFace(mesh, {0, 0, 0}, {0, 0, -1}, {0, 1, 0}, 0.5f, 0.5f);
    return mesh;
}

} // namespace

std::optional<MeshData> primitiveMesh(std::string_view name) {
    if (name == "box")
        return box();
    if (name == "sphere")
        return sphere();
    if (name == "capsule")
        return capsule();
    if (name == "cylinder")
        return cylinder();
    if (name == "plane")
        return plane();
    if (name == "quad")
        return quad();
    return std::nullopt;
}

bool isPrimitiveMeshName(std::string_view name) {
    return name == "box" || name == "sphere" || name == "capsule" || name == "cylinder" ||
           name == "plane" || name == "quad";
}

} // namespace tp
