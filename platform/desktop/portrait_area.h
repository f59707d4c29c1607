// Where the game's portrait picture sits in a window of any shape.
#pragma once

#include <platform/render/frame_target.h>

#include <cstdint>

namespace tp {

// The games are laid out for a 9:16 portrait screen (the canvases' 1080 x 1920 reference).
inline constexpr int32_t kPortraitWidthParts = 9;
inline constexpr int32_t kPortraitHeightParts = 16;

// The largest 9:16 area centred in a drawable of this size: bars left and right of a wider
// window, above and below a taller one, none for a 9:16 one.
PixelRect portraitArea(int32_t drawableWidth, int32_t drawableHeight);

} // namespace tp
