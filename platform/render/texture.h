// A picture that materials and mesh renderers lay on a mesh.
#pragma once

#include <platform/render/png_file.h>

#include <filesystem>
#include <string>

namespace tp {

// textures/<name>.png, laid on a mesh by its texture coordinates (primitive_meshes.h).
struct Texture {
    static constexpr const char* kAssetKind = "texture";

    RgbaImage image;
};

// Throws ContentError naming shownName when the file is not a PNG that can be read.
Texture loadTexture(const std::filesystem::path& file, const std::string& shownName);

} // namespace tp
