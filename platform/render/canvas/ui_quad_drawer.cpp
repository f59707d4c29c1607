// The textured, tinted triangle drawer: its shaders, vertex buffer and blending.
#include <platform/render/canvas/gl_texture.h>
#include <platform/render/canvas/ui_quad_drawer.h>

#include <epoxy/gl.h>

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace tp {

namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
uniform mat4 transform;
out vec2 vUv;
void main() {
    vUv = uv;
    gl_Position = transform * vec4(position, 0.0, 1.0);
}
)";

// Textures hold premultiplied colour; the tint is straight and its alpha fades everything.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D image;
uniform vec4 tint;
out vec4 fragColor;
void main() {
    vec4 t = texture(image, vUv);
    fragColor = vec4(t.rgb * tint.rgb, t.a) * tint.a;
}
)";

} // namespace

UiQuadDrawer::UiQuadDrawer() : program_("canvas", kVertex, kFragment) {
    transformAt_ = program_.uniform("transform");
    tintAt_ = program_.uniform("tint");
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

UiQuadDrawer::~UiQuadDrawer() {
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void UiQuadDrawer::begin() {
    program_.use();
    program_.set("image", 0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void UiQuadDrawer::end() {
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
}

void UiQuadDrawer::draw(const std::vector<UiVertex>& vertices, const GlTexture* texture, Color tint,
                        const Mat4& transform) {
    if (vertices.empty() || tint.a <= 0)
        return;
    glUniformMatrix4fv(transformAt_, 1, GL_FALSE, glm::value_ptr(transform));
    glUniform4f(tintAt_, tint.r, tint.g, tint.b, tint.a);
    glBindTexture(GL_TEXTURE_2D, texture ? texture->id() : white_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

} // namespace tp
