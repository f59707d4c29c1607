// Uploading an image as a GL texture, and freeing it.
#include <platform/render/canvas/gl_texture.h>

#include <epoxy/gl.h>

namespace tp {

// Copies an image's pixels into a new GL texture and frees it with the object, while
// premultiplied() prepares pixels for blending. Just level 0 is uploaded, so the minifying filter
// has to be set: GL's default expects mipmaps and would leave the texture incomplete.
GlTexture::GlTexture(const RgbaImage& image) : width_(image.width), height_(image.height) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

GlTexture::~GlTexture() {
    glDeleteTextures(1, &texture_);
}

RgbaImage premultiplied(const RgbaImage& image) {
    RgbaImage out = image;
    for (size_t i = 0; i + 3 < out.pixels.size(); i += 4) {
        const uint32_t a = out.pixels[i + 3];
        // Adding 127 rounds to the nearest value: colour 200 at alpha 127 gives 25527 / 255 = 100,
        // where plain division gives 99. Alpha itself stays as it is.
        for (size_t c = 0; c < 3; ++c)
            out.pixels[i + c] = static_cast<uint8_t>((out.pixels[i + c] * a + 127) / 255);
    }
    return out;
}

} // namespace tp
