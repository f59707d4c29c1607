// Screen capture for sharing, and its record.
#include <platform/core/engine.h>
#include <platform/services/screen_capture.h>

namespace tp {

namespace {

// Takes the renderer's last frame, or a black image when there is none, and records the size of
// each capture but not its pixels.
std::vector<CaptureTaken>& taken() {
    static std::vector<CaptureTaken> captures;
    return captures;
}

} // namespace

RgbImage captureScreen(Engine& engine) {
    RgbImage image;
    if (ScreenCapturer* capturer = engine.screenCapturer())
        image = capturer->lastFrameRgb();
    // Also covers a capturer that returned an empty image.
    if (image.width <= 0 || image.height <= 0) {
        image.width = engine.input().screenWidth();
        image.height = engine.input().screenHeight();
        // Three bytes a pixel: 4 by 2 gives 24 zeros. Widened first so the product is not computed
        // in 32 bits.
        image.pixels.assign(
            static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3, 0);
    }
    taken().push_back({image.width, image.height});
    return image;
}

const std::vector<CaptureTaken>& capturesTaken() {
    return taken();
}

void clearCapturesTaken() {
    taken().clear();
}

} // namespace tp
