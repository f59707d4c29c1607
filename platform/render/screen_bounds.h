// Where a box lands on a target in whole pixels, and the unions and overlaps of such places.
#pragma once

#include <platform/maths/types.h>
#include <platform/render/frame_target.h>

#include <cstdint>

namespace tp {

// The pixels of a width x height target that a box (in its own space, seen through
// clipFromLocal) can cover, a pixel more each side for rounding; all of the target when part of
// the box is at or behind the eye, where its picture has no bounds, or when its placement is not
// a number; empty (no width) when it is off the target.
PixelRect screenBounds(const Mat4& clipFromLocal, Vec3 boxMin, Vec3 boxMax, int32_t width,
                       int32_t height);

bool isEmpty(const PixelRect& r);
// The smallest rectangle holding both; an empty one adds nothing.
PixelRect unite(const PixelRect& a, const PixelRect& b);
// What the two share; empty when nothing.
PixelRect overlap(const PixelRect& a, const PixelRect& b);

} // namespace tp
