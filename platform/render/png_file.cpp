#include <platform/render/png_file.h>

#include <epoxy/gl.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace tp {

bool writePng(const std::filesystem::path& file, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0)
        return false;
    // stbi_write_png ignores failed writes (a full disk); encode here and check each step.
    std::vector<char> encoded;
    const auto append = [](void* context, void* data, int size) {
        auto& bytes = *static_cast<std::vector<char>*>(context);
        const char* begin = static_cast<const char*>(data);
        bytes.insert(bytes.end(), begin, begin + size);
    };
    if (stbi_write_png_to_func(append, &encoded, image.width, image.height, 4, image.pixels.data(),
                               image.width * 4) == 0)
        return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
    out.close();
    return !out.fail();
}

RgbaImage readPng(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!data)
        return {};
    RgbaImage image{width, height, {}};
    image.pixels.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(data);
    return image;
}

RgbaImage readFramebuffer(int32_t width, int32_t height) {
    RgbaImage image{width, height, {}};
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    // llvmpipe may hand back a target it is still drawing once a blit to the window has
    // flushed its work without waiting: a screenshot then shows an earlier frame.
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.pixels.resize(bottomUp.size());
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(&image.pixels[static_cast<size_t>(y) * row],
                    &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    return image;
}

} // namespace tp
