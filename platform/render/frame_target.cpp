// Reading the framebuffer back, and the offscreen frame the scene is drawn into.
#include <platform/render/frame_target.h>

#include <epoxy/gl.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace tp {

// Keeps the scene's frame in an offscreen framebuffer, copies it to the window by blits, and reads
// it back as an image. bind() comes first: it makes the storage on first use or when the size
// changes, and the present calls and read() then work from that storage. The present calls leave
// the window's framebuffer bound, while read() puts the previous read binding back.
// readFramebuffer itself reads whatever is bound for reading and turns GL's bottom-up rows over.
RgbaImage readFramebuffer(int32_t width, int32_t height) {
    RgbaImage image{width, height, {}};
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    // llvmpipe may hand back a target it is still drawing once a blit to the window has
    // flushed its work without waiting: a screenshot then shows an earlier frame.
    glFinish();
    // Rows must be packed without gaps to fit bottomUp: with an alignment of 8, a row 3 pixels
    // wide would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.pixels.resize(bottomUp.size());
    // For a height of 4, image row 0 comes from GL row 3.
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(&image.pixels[static_cast<size_t>(y) * row],
                    &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    return image;
}

FrameTarget::~FrameTarget() {
    release();
}

// Zeroing the names marks the target as not made, which bind() and read() test, and lets release()
// run again without deleting anything twice.
void FrameTarget::release() {
    if (framebuffer_)
        glDeleteFramebuffers(1, &framebuffer_);
    if (colour_)
        glDeleteRenderbuffers(1, &colour_);
    if (depth_)
        glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

void FrameTarget::bind(int32_t width, int32_t height) {
    // Releasing zeroes framebuffer_, so the block below makes everything anew at the new size.
    if (framebuffer_ && (width != width_ || height != height_))
        release();
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        // One renderbuffer holds depth and stencil together and is attached for both.
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth_);
        // Releasing before the throw leaves no half-made target, so a later bind() starts from
        // nothing. The size is recorded only on success.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            release();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            throw std::runtime_error("the scene's offscreen framebuffer is incomplete");
        }
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void FrameTarget::presentToWindow() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::presentToWindow(const PixelRect& area, int32_t windowWidth,
                                  int32_t windowHeight) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    // The scissor test cuts clears and blits alike, so a box left on would leave part of the
    // window untouched.
    glDisable(GL_SCISSOR_TEST);
    // Bars only where the frame leaves some of the window.
    if (!(area == PixelRect{0, 0, windowWidth, windowHeight})) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Pixel for pixel, a copy; the same as filtering would give, for less.
    const bool scaled = area.width != width_ || area.height != height_;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // A blit takes corners, not sizes: an area at x 160, 960 wide, is written from 160 to 1120.
    glBlitFramebuffer(0, 0, width_, height_, area.x, area.y, area.x + area.width,
                      area.y + area.height, GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// part is measured from the frame's corner and shifted by the area's origin: a part at x 10, 30
// wide, in an area at x 160 lands on 170 to 200. Nothing is cleared, because the rest of the
// window must stay.
void FrameTarget::presentPartToWindow(const PixelRect& area, const PixelRect& part) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(part.x, part.y, part.x + part.width, part.y + part.height, area.x + part.x,
                      area.y + part.y, area.x + part.x + part.width, area.y + part.y + part.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RgbaImage FrameTarget::read() const {
    if (!framebuffer_)
        return {};
    GLint previous = 0;
    // Only the read binding is borrowed, so the caller's draw target is untouched.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    RgbaImage image = readFramebuffer(width_, height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    return image;
}

} // namespace tp
