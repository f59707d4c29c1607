// A sprite's picture and the border that sliced images keep unstretched.
#pragma once

#include <platform/render/png_file.h>

#include <array>
#include <filesystem>
#include <string>

namespace tp {

// A sprite as content names it: sprites/<name>.png, and optionally sprites/<name>.json
// {"border": [left, bottom, right, top]} (image pixels kept unstretched by sliced images).
struct SpriteImage {
    static constexpr const char* kAssetKind = "sprite";

    RgbaImage image;
    std::array<int32_t, 4> border{0, 0, 0, 0};

    bool sliceable() const { return border != std::array<int32_t, 4>{0, 0, 0, 0}; }
};

// Throws ContentError naming the file when the PNG or its border file is broken.
SpriteImage loadSpriteImage(const std::filesystem::path& file, const std::string& shownName);

} // namespace tp
