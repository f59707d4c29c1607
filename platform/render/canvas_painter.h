// The seam through which the scene renderer has the canvases drawn.
#pragma once

#include <platform/maths/types.h>

#include <cstdint>

namespace tp {

// Draws the canvases; the scene renderer calls it inside its frame, with the GL context current.
class CanvasPainter {
public:
    virtual ~CanvasPainter() = default;
    // World-space canvases, in the 3D scene with depth testing, seen through viewProjection.
    virtual void paintWorldSpace(const Mat4& viewProjection) = 0;
    // Screen-space canvases over everything, in canvas sort order; pixels, origin bottom left.
    virtual void paintScreenSpace(int32_t width, int32_t height) = 0;
};

} // namespace tp
