// Projecting a box's corners to pixels, and uniting and overlapping pixel rectangles.
#include <platform/render/screen_bounds.h>

#include <algorithm>
#include <cmath>

namespace tp {

// Each of the box's eight corners goes through the matrix and the divide by w, and the extremes
// become a pixel rectangle that overlap trims to the target. Rectangles are a corner plus a size,
// so unite and overlap work on the edges x0 to x1 and y0 to y1 and convert back. A width or height
// of zero or less counts as empty.
PixelRect screenBounds(const Mat4& clipFromLocal, Vec3 boxMin, Vec3 boxMax, int32_t width,
                       int32_t height) {
    const PixelRect whole{0, 0, width, height};
    Vec2 low{1e30f, 1e30f};
    Vec2 high{-1e30f, -1e30f};
    for (int32_t corner = 0; corner < 8; ++corner) {
        const Vec3 p{(corner & 1) ? boxMax.x : boxMin.x, (corner & 2) ? boxMax.y : boxMin.y,
                     (corner & 4) ? boxMax.z : boxMin.z};
        const Vec4 clip = clipFromLocal * Vec4(p, 1);
        // The test is negated so that a w that is not a number also leaves here; `clip.w <= 1e-6f`
        // would let it through.
        if (!(clip.w > 1e-6f))
            return whole;
        const Vec2 ndc = Vec2(clip) / clip.w;
        // A broken placement (not a number, or endless) has no bounds either.
        if (!std::isfinite(ndc.x) || !std::isfinite(ndc.y))
            return whole;
        low = glm::min(low, ndc);
        high = glm::max(high, ndc);
    }
    const auto pixel = [](float ndc, int32_t size) {
        return (ndc * 0.5f + 0.5f) * static_cast<float>(size);
    };
    // Far outside the target: kept in range before the conversion to whole pixels.
    const auto clamp = [](float v, int32_t size) {
        // The limits lie just outside the target, so a far box still comes out empty: at width
        // 100, ndc 3 gives 200, clamped to 101, x0 is 100, and overlap finds nothing.
        return std::clamp(v, -1.0f, static_cast<float>(size) + 1);
    };
    const auto x0 = static_cast<int32_t>(std::floor(clamp(pixel(low.x, width), width))) - 1;
    const auto y0 = static_cast<int32_t>(std::floor(clamp(pixel(low.y, height), height))) - 1;
    const auto x1 = static_cast<int32_t>(std::ceil(clamp(pixel(high.x, width), width))) + 1;
    const auto y1 = static_cast<int32_t>(std::ceil(clamp(pixel(high.y, height), height))) + 1;
    return overlap({x0, y0, x1 - x0, y1 - y0}, whole);
}

bool isEmpty(const PixelRect& r) {
    return r.width <= 0 || r.height <= 0;
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    // An empty rectangle still has a position, which would stretch the result towards it.
    if (isEmpty(a))
        return b;
    if (isEmpty(b))
        return a;
    const int32_t x0 = std::min(a.x, b.x);
    const int32_t y0 = std::min(a.y, b.y);
    const int32_t x1 = std::max(a.x + a.width, b.x + b.width);
    const int32_t y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect overlap(const PixelRect& a, const PixelRect& b) {
    const int32_t x0 = std::max(a.x, b.x);
    const int32_t y0 = std::max(a.y, b.y);
    const int32_t x1 = std::min(a.x + a.width, b.x + b.width);
    const int32_t y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0)
        return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace tp
