// Where the game's portrait picture sits in a window of any shape.
#include <platform/desktop/portrait_area.h>

#include <algorithm>

namespace tp {

PixelRect portraitArea(int32_t drawableWidth, int32_t drawableHeight) {
    const int64_t w = std::max(drawableWidth, 1);
    const int64_t h = std::max(drawableHeight, 1);
    PixelRect area{0, 0, static_cast<int32_t>(w), static_cast<int32_t>(h)};
    // The side that does not fill is rounded to the nearest pixel.
    if (w * kPortraitHeightParts > h * kPortraitWidthParts) {
        area.width = static_cast<int32_t>(std::max<int64_t>(
            1, (2 * h * kPortraitWidthParts + kPortraitHeightParts) / (2 * kPortraitHeightParts)));
        area.x = static_cast<int32_t>((w - area.width) / 2);
    } else if (w * kPortraitHeightParts < h * kPortraitWidthParts) {
        area.height = static_cast<int32_t>(std::max<int64_t>(
            1, (2 * w * kPortraitHeightParts + kPortraitWidthParts) / (2 * kPortraitWidthParts)));
        area.y = static_cast<int32_t>((h - area.height) / 2);
    }
    area.width = std::min<int32_t>(area.width, static_cast<int32_t>(w));
    area.height = std::min<int32_t>(area.height, static_cast<int32_t>(h));
    return area;
}

} // namespace tp
