// An image uploaded as a GL texture for the canvas painter.
#pragma once

#include <platform/render/png_file.h>

#include <cstdint>

namespace tp {

// A 2D texture made from an image (rows from the top, so v = 0 is the image's top row).
// Linear filtering, clamped edges. Needs the GL context current when made and destroyed.
class GlTexture {
public:
    explicit GlTexture(const RgbaImage& image);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    uint32_t id() const { return texture_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

private:
    uint32_t texture_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

// The image with its colours multiplied by alpha, as the canvas blends them.
RgbaImage premultiplied(const RgbaImage& image);

} // namespace tp
