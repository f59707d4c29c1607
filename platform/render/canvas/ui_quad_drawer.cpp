// The textured, tinted triangle drawer: its shaders, vertex buffers, batches and blending.
#include <platform/render/canvas/gl_texture.h>
#include <platform/render/canvas/ui_quad_drawer.h>

#include <epoxy/gl.h>

#include <cstddef>
#include <cstring>

namespace tp {

namespace {

// The tint is the same at every vertex of a shape; flat, it reaches the fragments unchanged.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 tint;
layout(location = 3) in mat4 transform;
out vec2 vUv;
flat out vec4 vTint;
void main() {
    vUv = uv;
    vTint = tint;
    gl_Position = transform * vec4(position, 0.0, 1.0);
}
)";

// Textures hold premultiplied colour; the tint is straight and its alpha fades everything.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
flat in vec4 vTint;
uniform sampler2D image;
out vec4 fragColor;
void main() {
    vec4 t = texture(image, vUv);
    fragColor = vec4(t.rgb * vTint.rgb, t.a) * vTint.a;
}
)";

} // namespace

UiQuadDrawer::UiQuadDrawer() : program_("canvas", kVertex, kFragment) {
    for (Stream& stream : streams_) {
        glGenVertexArrays(1, &stream.vertexArray);
        glGenBuffers(1, &stream.vertexBuffer);
        glBindVertexArray(stream.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, stream.vertexBuffer);
        const auto attribute = [](GLuint at, GLint size, size_t offset) {
            glEnableVertexAttribArray(at);
            glVertexAttribPointer(at, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offset));
        };
        attribute(0, 2, offsetof(Vertex, position));
        attribute(1, 2, offsetof(Vertex, uv));
        attribute(2, 4, offsetof(Vertex, tint));
        for (GLuint column = 0; column < 4; ++column)
            attribute(3 + column, 4, offsetof(Vertex, transform) + column * sizeof(Vec4));
    }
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
    for (Stream& stream : streams_) {
        glDeleteBuffers(1, &stream.vertexBuffer);
        glDeleteVertexArrays(1, &stream.vertexArray);
    }
}

void UiQuadDrawer::begin(int32_t paintKind) {
    stream_ = &streams_[paintKind == 0 ? 0 : 1];
    vertices_.clear();
    runs_.clear();
}

void UiQuadDrawer::add(const GlTexture* texture, Color tint, const Mat4& transform,
                       const PixelRect* scissor) {
    if (shape_.empty() || tint.a <= 0)
        return;
    const uint32_t name = texture ? texture->id() : white_;
    const auto first = static_cast<int32_t>(vertices_.size());
    const auto count = static_cast<int32_t>(shape_.size());
    Run* last = runs_.empty() ? nullptr : &runs_.back();
    const bool joins = last && last->texture == name && last->scissored == (scissor != nullptr) &&
                       (!scissor || last->scissor == *scissor);
    if (joins)
        last->count += count;
    else
        runs_.push_back({name, scissor != nullptr, scissor ? *scissor : PixelRect{}, first, count});
    const Vec4 shownTint{tint.r, tint.g, tint.b, tint.a};
    for (const UiVertex& v : shape_)
        vertices_.push_back({v.position, v.uv, shownTint, transform});
}

void UiQuadDrawer::end() {
    if (!runs_.empty()) {
        program_.use();
        program_.set("image", 0);
        glBindVertexArray(stream_->vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, stream_->vertexBuffer);
        const bool same = stream_->uploaded.size() == vertices_.size() &&
                          std::memcmp(stream_->uploaded.data(), vertices_.data(),
                                      vertices_.size() * sizeof(Vertex)) == 0;
        if (!same) {
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                         vertices_.data(), GL_DYNAMIC_DRAW);
            stream_->uploaded = vertices_;
            ++counts_.vertexUploads;
        }
        glActiveTexture(GL_TEXTURE0);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        for (const Run& run : runs_) {
            if (run.scissored) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(run.scissor.x, run.scissor.y, run.scissor.width, run.scissor.height);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glBindTexture(GL_TEXTURE_2D, run.texture);
            glDrawArrays(GL_TRIANGLES, run.first, run.count);
            ++counts_.draws;
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

} // namespace tp
