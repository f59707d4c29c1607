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

private:
    uint32_t vertexArray_ = 0;
    uint32_t vertexBuffer_ = 0;
    uint32_t indexBuffer_ = 0;
    int32_t indexCount_ = 0;
};

} // namespace tp
