// What of the kept frame a window's back buffer lacks, from the parts of the frame that changed
// in each of the last few swaps.
#pragma once

#include <platform/render/frame_target.h>

#include <array>
#include <cstdint>
#include <optional>

namespace tp {

// Where the kept frame is shown: its area of a window of that size (the rest is black bars).
struct WindowPlacement {
    PixelRect area;
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// Swaps are counted by the context; "interval n" is the time after the n-th swap. A back buffer
// last copied into in interval n - age lacks only what the frame changed in the intervals since,
// so a frame that changed in part is copied in part. Four intervals are kept: enough for a
// window with three buffers.
class WindowDamage {
public:
    // The kept frame changed within `part` (frame pixels) after `swaps` swaps.
    void frameChanged(int64_t swaps, const PixelRect& part);

    // What to copy into a back buffer that was last copied into `age` swaps ago (0: unknown),
    // shown at `placement`, after `swaps` swaps: nullopt for the whole frame and its bars, an
    // empty rect for nothing. Notes the copy's placement for the answers that follow.
    std::optional<PixelRect> toCopy(int64_t swaps, int32_t age, const WindowPlacement& placement);

private:
    struct Interval {
        int64_t swaps = -1;
        PixelRect changed;
        bool whole = false; // shown at a new placement
    };
    static constexpr int32_t kKept = 4;

    // This interval's record, the ones skipped since the last made empty.
    Interval& at(int64_t swaps);

    std::array<Interval, kKept> intervals_{};
    int64_t newest_ = -1;
    int64_t oldest_ = -1; // the first interval a copy was made in: before it nothing is known
    std::optional<WindowPlacement> placement_;
};

} // namespace tp
