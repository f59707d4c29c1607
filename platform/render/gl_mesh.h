// A mesh uploaded to GL buffers, ready to draw.
#pragma once

#include <platform/render/primitive_meshes.h>

#include <cstdint>

namespace tp {

// A mesh in GL buffers: positions at attribute 0, normals at 1, texture coordinates at 2. Needs its
// context current when made, drawn and destroyed.
class GlMesh {
public:
    explicit GlMesh(const MeshData& data);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void draw() const;
    // The box around its vertices, in its own space.
    Vec3 boundsMin() const { return boundsMin_; }
    Vec3 boundsMax() const { return boundsMax_; }

private:
    uint32_t vertexArray_ = 0;
    uint32_t vertexBuffer_ = 0;
    uint32_t indexBuffer_ = 0;
    int32_t indexCount_ = 0;
    Vec3 boundsMin_{0, 0, 0};
    Vec3 boundsMax_{0, 0, 0};
};

} // namespace tp
