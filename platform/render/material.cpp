// Reading a material's JSON file: colour, lighting and texture.
#include <platform/content/content_error.h>
#include <platform/content/content_library.h>
#include <platform/render/material.h>

namespace tp {

namespace {

// Materials name no objects, templates or assets.
class PlainReader final : public FieldReader {
public:
    // Both overrides throw FieldError, which parseMaterial turns into a ContentError that names
    // the file and field.
    void readObject(const Json&, std::function<void(GameObject*)>) override {
        throw FieldError("a material refers to no objects");
    }
    void checkTemplate(const std::string&) override {
        throw FieldError("a material refers to no templates");
    }
};

} // namespace

// Checks the keys first, then reads each one that is present over the defaults of Material, so a
// missing key keeps its default. The first problem found throws, and no partly read material is
// returned.
Material parseMaterial(const Json& json, const std::string& shownName,
                       const std::filesystem::path& texturesFolder) {
    if (!json.is_object())
        throw ContentError(shownName, "", "",
                           "a material is an object {\"color\", \"unlit\", \"texture\"}");
    // Refusing unknown keys makes a misspelling such as "colour" an error instead of a material
    // that quietly stays white.
    for (const auto& [key, value] : json.items())
        if (key != "color" && key != "unlit" && key != "texture")
            throw ContentError(shownName, "", key,
                               "unknown material field (known: \"color\", \"unlit\", \"texture\")");
    Material material;
    if (const auto it = json.find("color"); it != json.end()) {
        try {
            PlainReader reader;
            FieldTraits<Color>::read(*it, material.color, reader);
        } catch (const FieldError& e) {
            throw ContentError(shownName, "", "color", e.what());
        }
    }
    if (const auto it = json.find("unlit"); it != json.end()) {
        // Strict about the type: 1 or "true" in quotes is refused, not converted.
        if (!it->is_boolean())
            throw ContentError(shownName, "", "unlit",
                               "expected true or false, found " + it->dump());
        material.unlit = it->get<bool>();
    }
    if (const auto it = json.find("texture"); it != json.end()) {
        // An empty name is refused because an empty textureName stands for no texture; leaving the
        // key out is the way to say that.
        if (!it->is_string() || it->get<std::string>().empty())
            throw ContentError(shownName, "", "texture",
                               "expected the name of a texture, found " + it->dump());
        material.textureName = it->get<std::string>();
        // The name comes without its extension: "wood" becomes texturesFolder/wood.png. With the
        // default empty folder the path is just wood.png, relative to the working directory.
        const std::filesystem::path file = texturesFolder / (material.textureName + ".png");
        // Checked before loading so that the message can name the material, the field and the full
        // path tried.
        if (!std::filesystem::exists(file))
            throw ContentError(shownName, "", "texture",
                               "no texture \"" + material.textureName + "\" (" + file.string() +
                                   ")");
        material.texture = std::make_shared<const Texture>(
            loadTexture(file, "textures/" + material.textureName + ".png"));
    }
    return material;
}

// Going up two parents turns content/materials/red.json into content, and from there into
// content/textures.
std::shared_ptr<const Material> loadMaterial(const std::filesystem::path& file,
                                             const std::string& shownName) {
    // materials/<name>.json beside textures/.
    return std::make_shared<const Material>(
        parseMaterial(readContentJson(file, shownName), shownName,
                      file.parent_path().parent_path() / "textures"));
}

} // namespace tp
