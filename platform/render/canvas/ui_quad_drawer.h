// The one GL program and buffer that draw every canvas triangle.
#pragma once

#include <platform/maths/types.h>
#include <platform/render/canvas/image_geometry.h>
#include <platform/render/gl_program.h>

#include <cstdint>
#include <vector>

namespace tp {

class GlTexture;

// Draws textured, tinted triangles with premultiplied-alpha blending: one program, one
// vertex buffer refilled per draw. Made and destroyed with the GL context current.
class UiQuadDrawer {
public:
    UiQuadDrawer();
    ~UiQuadDrawer();
    UiQuadDrawer(const UiQuadDrawer&) = delete;
    UiQuadDrawer& operator=(const UiQuadDrawer&) = delete;

    // Binds the program and vertex array and sets blending; call once before a run of draws.
    void begin();
    // Ends the run: unbinds, and turns blending off again.
    void end();
    // transform maps the vertices' positions to clip space; tint is straight-alpha RGBA
    // (its alpha fades the whole draw). texture null draws plain white.
    void draw(const std::vector<UiVertex>& vertices, const GlTexture* texture, Color tint,
              const Mat4& transform);

private:
    GlProgram program_;
    uint32_t vertexArray_ = 0;
    uint32_t vertexBuffer_ = 0;
    uint32_t white_ = 0;
    int32_t transformAt_ = -1;
    int32_t tintAt_ = -1;
};

} // namespace tp
