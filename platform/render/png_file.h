// RGBA images and the PNG files they are written to and read from.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tp {

// An RGBA image, rows from the top.
struct RgbaImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels; // width * height * 4
};

bool writePng(const std::filesystem::path& file, const RgbaImage& image);
// Empty image when the file cannot be read.
RgbaImage readPng(const std::filesystem::path& file);

} // namespace tp
