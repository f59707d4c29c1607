// Writing and reading PNG files, each step of the write checked.
#include <platform/render/png_file.h>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <fstream>
#include <vector>

namespace tp {

// Writes an image by encoding it in memory and then saving the bytes, and reads one back as four
// channels whatever the file holds. Failure shows in the result, as false or an empty image.
bool writePng(const std::filesystem::path& file, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0)
        return false;
    // stbi_write_png ignores failed writes (a full disk); encode here and check each step.
    std::vector<char> encoded;
    // The encoder takes a plain function pointer, so the lambda captures nothing and gets the
    // vector through context. Appending lets the data arrive in several pieces.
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
    // Closing flushes the last buffered bytes, so a late write error shows in fail(). A file that
    // could not be opened is caught there as well.
    out.close();
    return !out.fail();
}

RgbaImage readPng(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!data)
        return {};
    RgbaImage image{width, height, {}};
    // Widened before multiplying, as 30000 x 30000 x 4 is 3.6 billion, more than a 32-bit int
    // holds.
    image.pixels.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(data);
    return image;
}

} // namespace tp
