// The screen read into an image, as the share flow takes it.
#pragma once

#include <platform/core/readouts.h>

#include <cstdint>
#include <vector>

namespace tp {

class Engine;

// The frame the renderer drew last; headless, where nothing draws, a black image of the
// screen's size. Call it at the end of a frame to read that frame.
RgbImage captureScreen(Engine& engine);

struct CaptureTaken {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const CaptureTaken&) const = default;
};

// Every capture of the process, in order, for the services dump; kept across runs.
const std::vector<CaptureTaken>& capturesTaken();
void clearCapturesTaken();

} // namespace tp
