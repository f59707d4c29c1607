// The textured, tinted triangle drawer: its shaders, vertex buffers, batches and blending.
#include <platform/render/canvas/gl_texture.h>
#include <platform/render/canvas/ui_quad_drawer.h>
#include <platform/render/screen_bounds.h>

#include <epoxy/gl.h>

#include <cstddef>
#include <cstring>
#include <glm/common.hpp>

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

// Gives each kind of paint a vertex array and buffer with the same layout, then makes the white
// texture. A vertex array remembers the buffer bound when each attribute is set, so the buffer
// must be bound before the attributes; draw() can later refill that buffer without describing the
// layout again.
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
        // A mat4 input takes four locations, one per column: column 2 sits at location 5, 32 bytes
        // into the transform.
        for (GLuint column = 0; column < 4; ++column)
            attribute(3 + column, 4, offsetof(Vertex, transform) + column * sizeof(Vec4));
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // The shader multiplies the sampled texel by the tint, so one white texel lets untextured
    // shapes use the same program and show the plain tint.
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

// Clears only what was gathered. The uploaded and drawn lists stay, because holdsGathered() and
// sameAsDrawn() compare the new paint with them.
void UiQuadDrawer::begin(Paint paint) {
    gathering_ = &stream(paint);
    gathering_->vertices.clear();
    gathering_->runs.clear();
}

// Needs a begin() first, which sets gathering_. Each vertex carries its shape's tint and
// transform, so shapes that differ only in those still share a run: three six-vertex quads with
// one texture and scissor make a run of first 0, count 18, and a quad with another texture then
// starts one at 18.
void UiQuadDrawer::add(const GlTexture* texture, Color tint, const Mat4& transform,
                       const PixelRect* scissor) {
    // A shape with zero alpha would add nothing to the blend, and leaving it out also keeps it
    // from splitting a run.
    if (shape_.empty() || tint.a <= 0)
        return;
    std::vector<Vertex>& vertices = gathering_->vertices;
    std::vector<Run>& runs = gathering_->runs;
    const uint32_t name = texture ? texture->id() : white_;
    const auto first = static_cast<int32_t>(vertices.size());
    const auto count = static_cast<int32_t>(shape_.size());
    Run* last = runs.empty() ? nullptr : &runs.back();
    // Only the last run can be joined. Joining an earlier one would draw the shape beneath those
    // added in between, and blending depends on that order.
    const bool joins = last && last->texture == name && last->scissored == (scissor != nullptr) &&
                       (!scissor || last->scissor == *scissor);
    if (joins)
        last->count += count;
    else
        runs.push_back({name, scissor != nullptr, scissor ? *scissor : PixelRect{}, first, count});
    const Vec4 shownTint{tint.r, tint.g, tint.b, tint.a};
    for (const UiVertex& v : shape_)
        vertices.push_back({v.position, v.uv, shownTint, transform});
}

// Comparing bytes treats 0.0 and -0.0 as different, which costs a needless upload or redraw but
// never keeps old vertices.
bool UiQuadDrawer::holdsGathered(const Stream& s) {
    // Bit for bit: empty lists hold no memory to compare.
    return s.vertices.size() == s.uploaded.size() &&
           (s.vertices.empty() || std::memcmp(s.vertices.data(), s.uploaded.data(),
                                              s.vertices.size() * sizeof(Vertex)) == 0);
}

void UiQuadDrawer::drawTriangles(int32_t first, int32_t count) {
    glDrawArrays(GL_TRIANGLES, first, count);
    ++counts_.draws;
}

// Reads the gathered vertices, which match the buffer once draw() has uploaded them. In a run of
// four triangles where only the second and third reach the limit, the stretch opens at vertex 3
// and closes at 9, giving one call for 6 vertices.
void UiQuadDrawer::drawReaching(const Stream& s, const Run& run, const PixelRect& limit,
                                int32_t width, int32_t height) {
    // A triangle wholly outside the limit would leave nothing there; the driver need not shade
    // its vertices to find that out. The others go in their order, in unbroken stretches.
    int32_t stretch = -1;
    const int32_t end = run.first + run.count;
    for (int32_t t = run.first; t + 2 < end; t += 3) {
        const Vertex* v = &s.vertices[static_cast<size_t>(t)];
        // The box around the three corners can reach the limit where the triangle itself does not;
        // the scissor set by draw() cuts such a triangle. One transform serves all three corners
        // because add() gives a whole shape the same one.
        const Vec2 low = glm::min(glm::min(v[0].position, v[1].position), v[2].position);
        const Vec2 high = glm::max(glm::max(v[0].position, v[1].position), v[2].position);
        const bool reaches = !isEmpty(overlap(
            limit, screenBounds(v[0].transform, Vec3(low, 0), Vec3(high, 0), width, height)));
        if (reaches && stretch < 0)
            stretch = t;
        if (!reaches && stretch >= 0) {
            drawTriangles(stretch, t - stretch);
            stretch = -1;
        }
    }
    // A stretch that lasts to the end of the run met no outside triangle to close it.
    if (stretch >= 0)
        drawTriangles(stretch, end - stretch);
}

// Both halves are needed: a moved shape changes its vertices but can leave the runs alike. With no
// runs the vertices are not compared, since an empty paint uploads nothing and the buffer may
// still hold an older one. Textures are compared by GL name, not by their pixels.
bool UiQuadDrawer::sameAsDrawn(Paint paint) const {
    const Stream& s = stream(paint);
    return s.runs == s.drawn && (s.runs.empty() || holdsGathered(s));
}

void UiQuadDrawer::draw(Paint paint, const PixelRect* limit) {
    Stream& s = stream(paint);
    if (!s.runs.empty()) {
        program_.use();
        program_.set("image", 0);
        glBindVertexArray(s.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer);
        // The copy kept in uploaded must change together with the buffer, as later comparisons
        // stand on it.
        if (!holdsGathered(s)) {
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(s.vertices.size() * sizeof(Vertex)),
                         s.vertices.data(), GL_DYNAMIC_DRAW);
            s.uploaded = s.vertices;
            ++counts_.vertexUploads;
        }
        glActiveTexture(GL_TEXTURE0);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // The shader's output is already multiplied by alpha, so the source factor is one: white
        // at alpha 0.5 over white gives 0.5 + 0.5 = 1.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        GLint viewport[4] = {0, 0, 0, 0};
        if (limit)
            glGetIntegerv(GL_VIEWPORT, viewport);
        for (const Run& run : s.runs) {
            if (run.scissored || limit) {
                // With both boxes, only their common part may change: a scissor of x 10 to 60 and
                // a limit of x 40 to 140 leave x 40 to 60.
                const PixelRect box = !run.scissored ? *limit
                                      : limit        ? overlap(run.scissor, *limit)
                                                     : run.scissor;
                if (isEmpty(box))
                    continue;
                glEnable(GL_SCISSOR_TEST);
                glScissor(box.x, box.y, box.width, box.height);
            } else {
                // An earlier run may have turned the test on, and its box would cut this one.
                glDisable(GL_SCISSOR_TEST);
            }
            glBindTexture(GL_TEXTURE_2D, run.texture);
            if (limit)
                drawReaching(s, run, *limit, viewport[2], viewport[3]);
            else
                drawTriangles(run.first, run.count);
        }
    }
    // Recorded for an empty paint too, so the next empty one compares as the same. After a limited
    // draw it stands for the whole paint, which relies on the area outside the limit already
    // showing it.
    s.drawn = s.runs;
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

} // namespace tp
