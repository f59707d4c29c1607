// Materials: how a mesh looks, as read from content.
#pragma once

#include <platform/core/fields.h>
#include <platform/maths/types.h>
#include <platform/render/texture.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tp {

// How a mesh looks: content/materials/<name>.json, {"color": [r, g, b, a] or "#RRGGBB(AA)",
// "unlit": bool, "texture": "<name>"}. Every key is optional (white, lit, untextured).
struct Material {
    static constexpr const char* kAssetKind = "material";

    Color color;
    // Unlit materials show their colour as it is, ignoring the light.
    bool unlit = false;
    // textures/<name>.png, tinted by the colour; none when textureName is empty.
    std::string textureName;
    std::shared_ptr<const Texture> texture;
};

// Throws ContentError naming shownName and the field for a broken material. A texture is read
// from texturesFolder/<name>.png.
Material parseMaterial(const Json& json, const std::string& shownName,
                       const std::filesystem::path& texturesFolder = {});
std::shared_ptr<const Material> loadMaterial(const std::filesystem::path& file,
                                             const std::string& shownName);

// An optional colour as a declared field: null (or absent) means "none".
template <>
struct FieldTraits<std::optional<Color>> {
    static void read(const Json& j, std::optional<Color>& out, FieldReader& r) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        Color c;
        FieldTraits<Color>::read(j, c, r);
        out = c;
    }
    static Json write(const std::optional<Color>& v, FieldWriter& w) {
        return v ? FieldTraits<Color>::write(*v, w) : Json(nullptr);
    }
    static void copy(std::optional<Color>& dst, const std::optional<Color>& src, Remap&) {
        dst = src;
    }
};

} // namespace tp
