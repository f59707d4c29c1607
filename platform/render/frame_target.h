// The frame the scene is drawn into offscreen, and reading a framebuffer back as an image.
#pragma once

#include <platform/render/png_file.h>

#include <cstdint>

namespace tp {

// A rectangle of a framebuffer in pixels, origin bottom left.
struct PixelRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The current framebuffer, alpha forced opaque, rows from the top.
RgbaImage readFramebuffer(int32_t width, int32_t height);

// An offscreen colour + depth framebuffer the scene is drawn into, so the last frame can be read
// back at any time (after the window's buffers were swapped too). Needs its context current.
class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Binds it for drawing, (re)made at this size when the size changed.
    void bind(int32_t width, int32_t height);
    // Copies it onto the window's framebuffer (0), which is left bound: at its own size from the
    // bottom left, or scaled into `area` of a window of windowWidth x windowHeight with the rest
    // cleared to black.
    void presentToWindow() const;
    void presentToWindow(const PixelRect& area, int32_t windowWidth, int32_t windowHeight) const;
    // Copies only `part` of it, pixel for pixel, into its place in the window's `area` (the
    // frame's own size), which shows the rest already.
    void presentPartToWindow(const PixelRect& area, const PixelRect& part) const;
    // Empty before the first frame.
    RgbaImage read() const;
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

private:
    void release();

    uint32_t framebuffer_ = 0;
    uint32_t colour_ = 0;
    uint32_t depth_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

} // namespace tp
