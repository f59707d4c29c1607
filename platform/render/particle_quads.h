// Particles as coloured quads facing the camera, drawn in one call.
#pragma once

#include <platform/maths/types.h>
#include <platform/particles/particle_system.h>

#include <cstdint>
#include <vector>

namespace tp {

// Particles as coloured quads facing the camera, built on the CPU each frame for every camera
// and sent to GL in one upload, none when they are what it holds; drawn a camera's run at a
// time: position at attribute 0, colour at attribute 1. Needs its context current.
class ParticleQuads {
public:
    ParticleQuads();
    ~ParticleQuads();
    ParticleQuads(const ParticleQuads&) = delete;
    ParticleQuads& operator=(const ParticleQuads&) = delete;

    void clear() { vertices_.clear(); }
    // A square of the particle's size in the plane spanned by the camera's right and up, turned
    // by its rotation (counter-clockwise as seen).
    void add(const ParticleView& particle, Vec3 cameraRight, Vec3 cameraUp);
    int32_t count() const { return static_cast<int32_t>(vertices_.size() / 6); }
    // Whether the quads added since clear() are the ones GL holds.
    bool sameAsUploaded() const;
    void upload();
    // Draws quads [first, first + count) of the last upload.
    void draw(int32_t first, int32_t count);

private:
    struct Vertex {
        Vec3 position;
        Vec4 color;
    };

    std::vector<Vertex> vertices_;
    std::vector<Vertex> uploaded_;
    uint32_t vertexArray_ = 0;
    uint32_t vertexBuffer_ = 0;
};

} // namespace tp
