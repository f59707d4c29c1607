// Building particles' camera-facing quads each frame and drawing them in one call.
#include <platform/render/particle_quads.h>

#include <epoxy/gl.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/trigonometric.hpp>

namespace tp {

// Turns particles into triangles on the CPU and keeps a copy of what was last sent to GL, so an
// unchanged frame costs no upload. A frame runs clear(), add() for each particle, one upload(),
// then draw() for each camera's run of quads. The constructor records the vertex layout; the
// buffer gets its storage at the first upload that has something to send.
ParticleQuads::ParticleQuads() {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

ParticleQuads::~ParticleQuads() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void ParticleQuads::add(const ParticleView& particle, Vec3 cameraRight, Vec3 cameraUp) {
    const float angle = glm::radians(particle.rotation);
    // Half the size, because corners lie on both sides of the centre. With size 2 and rotation 0,
    // c is 1 and s is 0, so the corners are 1 to each side; at 90 degrees, across becomes the
    // camera's up and upward its left.
    const float c = std::cos(angle) * particle.size * 0.5f;
    const float s = std::sin(angle) * particle.size * 0.5f;
    const Vec3 across = cameraRight * c + cameraUp * s;
    const Vec3 upward = cameraUp * c - cameraRight * s;
    const Vec4 colour{particle.color.r, particle.color.g, particle.color.b, particle.color.a};
    const Vec3 p = particle.position;
    const std::array<Vec3, 4> corners = {p - across - upward, p + across - upward,
                                         p + across + upward, p - across + upward};
    // Two triangles sharing the diagonal from corner 0 to corner 2. The six vertices per quad are
    // what count() and draw() reckon with.
    for (int32_t i : {0, 1, 2, 0, 2, 3})
        vertices_.push_back({corners[static_cast<size_t>(i)], colour});
}

bool ParticleQuads::sameAsUploaded() const {
    // Bit for bit: empty lists hold no memory to compare.
    return vertices_.size() == uploaded_.size() &&
           (vertices_.empty() || std::memcmp(vertices_.data(), uploaded_.data(),
                                             vertices_.size() * sizeof(Vertex)) == 0);
}

void ParticleQuads::upload() {
    // With nothing to draw, the buffer and uploaded_ both keep the earlier quads, so they still
    // match each other.
    if (vertices_.empty() || sameAsUploaded())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Copied, not moved: count() still needs vertices_ after the upload.
    uploaded_ = vertices_;
}

void ParticleQuads::draw(int32_t first, int32_t count) {
    if (count <= 0)
        return;
    glBindVertexArray(vertexArray_);
    // Quads become vertices here: first 2 and count 3 draw 18 vertices starting at vertex 12.
    glDrawArrays(GL_TRIANGLES, first * 6, count * 6);
}

} // namespace tp
