#pragma once

// A ray cast of one canvas: whether one of its elements takes the ray at a screen point.

#include <platform/maths/types.h>

namespace tp {

class Canvas;

// After a fresh layout: an element below `canvas` that takes rays covers the point. False with
// no event system running.
bool canvasTakesRayAt(const Canvas& canvas, Vec2 screen);

} // namespace tp
