// The triangles an Image shows: plain, nine-sliced, or cut by its fill. Positions are in the
// element's own units; texture coordinates run over the whole sprite with v = 0 at the top row
// of the image (textures are uploaded top row first).
#pragma once

#include <platform/maths/types.h>
#include <platform/ui/graphic.h>
#include <platform/ui/rect_transform.h>

#include <cstdint>
#include <vector>

namespace tp {

struct UiVertex {
    Vec2 position;
    Vec2 uv;
};

struct FillShape {
    FillMethod method = FillMethod::Horizontal;
    int32_t origin = 0;
    bool clockwise = true;
    float amount = 1;
};

// Sprite borders for nine-slicing, in units (left, bottom, right, top).
struct SliceBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    // Fractions of the sprite the borders take, same order.
    Vec4 uvFraction{0, 0, 0, 0};
};

// Each adds its triangles to out, so a frame's shapes share one list.
// The rectangle stretched over the whole sprite: two triangles.
void addSimpleQuad(std::vector<UiVertex>& out, const Rect& rect);
// The part the fill shows; nothing when the amount is 0. Radial fills are fans from their
// centre that start at the fill origin's edge or corner.
void addFilledTriangles(std::vector<UiVertex>& out, const Rect& rect, const FillShape& fill);
// Corners kept at border size (shrunk evenly when the rect is smaller), edges and centre stretched.
void addSlicedTriangles(std::vector<UiVertex>& out, const Rect& rect, const SliceBorder& border);
// The largest rectangle of the sprite's aspect centred in rect.
Rect fitAspect(const Rect& rect, float spriteAspect);

} // namespace tp
