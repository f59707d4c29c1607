// The seam through which the scene renderer has the canvases drawn.
#pragma once

#include <platform/maths/types.h>
#include <platform/render/frame_target.h>

#include <cstdint>
#include <optional>

namespace tp {

// Draws the canvases; the scene renderer calls it inside its frame, with the GL context current.
class CanvasPainter {
public:
    virtual ~CanvasPainter() = default;
    // World-space canvases, in the 3D scene with depth testing, seen through viewProjection.
    virtual void paintWorldSpace(const Mat4& viewProjection) = 0;
    // Screen-space canvases over everything, in canvas sort order; pixels, origin bottom left.
    virtual void paintScreenSpace(int32_t width, int32_t height) = 0;
    // Whether this frame's paints with these arguments (worldViewProjection null: no world pass)
    // would draw just what the last paints drew, so the frame they drew can be shown again.
    // Called every frame before its paints, which may then use what it gathered.
    virtual bool unchanged(const Mat4* /*worldViewProjection*/, int32_t /*width*/,
                           int32_t /*height*/) {
        return false;
    }
    // The paints that follow touch only this part of the target (none: all of it). Asked of a
    // painter that said its canvases are unchanged, when the scene changed only there.
    virtual void limitTo(const std::optional<PixelRect>& /*area*/) {}
};

} // namespace tp
