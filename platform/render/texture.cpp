// A picture that materials and mesh renderers lay on a mesh.
#include <platform/content/content_error.h>
#include <platform/render/texture.h>

namespace tp {

Texture loadTexture(const std::filesystem::path& file, const std::string& shownName) {
    Texture texture{readPng(file)};
    if (texture.image.width <= 0)
        throw ContentError(shownName, "", "", "not a PNG that can be read: " + file.string());
    return texture;
}

} // namespace tp
