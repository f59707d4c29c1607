// The one GL program and the kept vertex buffers that draw every canvas triangle, in batches.
#pragma once

#include <platform/maths/types.h>
#include <platform/render/canvas/image_geometry.h>
#include <platform/render/frame_target.h>
#include <platform/render/gl_program.h>

#include <cstdint>
#include <vector>

namespace tp {

class GlTexture;

// Draws textured, tinted triangles with premultiplied-alpha blending, a paint's worth at a time:
// the shapes are gathered with their tint and transform in the vertices, and shapes in a row
// that share a texture and a scissor box go in one draw call. The vertices go to GL in one
// upload per paint, and none when they are what the last paint of its kind uploaded. Paints of
// different kinds (world and screen canvases) each keep their own vertex buffer, so a still frame
// uploads neither. Made and destroyed with the GL context current.
class UiQuadDrawer {
public:
    enum class Paint : int32_t { World, Screen };
    struct Counts {
        int64_t draws = 0;
        int64_t vertexUploads = 0;
    };

    UiQuadDrawer();
    ~UiQuadDrawer();
    UiQuadDrawer(const UiQuadDrawer&) = delete;
    UiQuadDrawer& operator=(const UiQuadDrawer&) = delete;

    // Starts gathering a paint of this kind, anew.
    void begin(Paint paint);
    // Room for the next shape's vertices (positions and texture coordinates), cleared.
    std::vector<UiVertex>& shape() {
        shape_.clear();
        return shape_;
    }
    // Adds the shape() filled since to the paint begun last. transform maps its positions to clip
    // space; tint is straight-alpha RGBA (its alpha fades the whole shape). texture null draws
    // plain white; scissor null draws uncut.
    void add(const GlTexture* texture, Color tint, const Mat4& transform, const PixelRect* scissor);
    // Whether what the paint gathered is what its last draw() drew.
    bool sameAsDrawn(Paint paint) const;
    // Uploads and draws what the paint gathered, only inside `limit` when given, then unbinds and
    // turns blending and the scissor test off.
    void draw(Paint paint, const PixelRect* limit = nullptr);

    const Counts& counts() const { return counts_; }

private:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Vec4 tint;
        Mat4 transform;
    };
    struct Run {
        uint32_t texture;
        bool scissored;
        PixelRect scissor;
        int32_t first;
        int32_t count;

        friend bool operator==(const Run&, const Run&) = default;
    };
    struct Stream {
        uint32_t vertexArray = 0;
        uint32_t vertexBuffer = 0;
        std::vector<Vertex> vertices; // gathered
        std::vector<Run> runs;
        std::vector<Vertex> uploaded; // what the buffer holds
        std::vector<Run> drawn;
    };

    void drawTriangles(int32_t first, int32_t count);
    // Draws the run's triangles that reach into the limit, on a target of width x height.
    void drawReaching(const Stream& s, const Run& run, const PixelRect& limit, int32_t width,
                      int32_t height);
    // Whether the buffer holds the gathered vertices.
    static bool holdsGathered(const Stream& s);
    Stream& stream(Paint paint) { return streams_[static_cast<size_t>(paint)]; }
    const Stream& stream(Paint paint) const { return streams_[static_cast<size_t>(paint)]; }

    GlProgram program_;
    Stream streams_[2];
    Stream* gathering_ = nullptr;
    std::vector<UiVertex> shape_;
    uint32_t white_ = 0;
    Counts counts_;
};

} // namespace tp
