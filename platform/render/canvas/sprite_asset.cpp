// Reading a sprite: its PNG, and the slicing border of its JSON file if it has one.
#include <platform/content/content_error.h>
#include <platform/content/content_library.h>
#include <platform/render/canvas/sprite_asset.h>

namespace tp {

// Loads a sprite's PNG, then looks beside it for a .json file of the same stem and checks the
// border found there before copying it. registerRenderCanvas() installs this as the loader of the
// sprite kind. shownName is used for error messages, while file is what gets opened.
SpriteImage loadSpriteImage(const std::filesystem::path& file, const std::string& shownName) {
    SpriteImage sprite;
    sprite.image = readPng(file);
    if (sprite.image.width <= 0 || sprite.image.height <= 0)
        throw ContentError(shownName, "", "", "not a readable PNG image");

    std::filesystem::path borderFile = file;
    borderFile.replace_extension(".json");
    // Without a border file the border stays at four zeros, so sliceable() is false.
    if (!std::filesystem::exists(borderFile))
        return sprite;
    std::string shownBorder = shownName;
    // "sprites/panel.png" is reported as "sprites/panel.json"; a name without a dot just gets the
    // ending added.
    if (const size_t dot = shownBorder.rfind('.'); dot != std::string::npos)
        shownBorder = shownBorder.substr(0, dot);
    shownBorder += ".json";
    const Json json = readContentJson(borderFile, shownBorder);
    // The key is tested before it is read, and border points into json, which has to outlive it.
    const Json* border = json.is_object() && json.contains("border") ? &json["border"] : nullptr;
    if (!border || !border->is_array() || border->size() != 4)
        throw ContentError(shownBorder, "", "border", "expected [left, bottom, right, top]");
    for (size_t i = 0; i < 4; ++i) {
        const Json& value = (*border)[i];
        if (!value.is_number_integer() || value.get<int32_t>() < 0)
            throw ContentError(shownBorder, "", "border", "expected whole pixels, 0 or more");
        sprite.border[i] = value.get<int32_t>();
    }
    // Opposite borders may meet but not overlap: on an image 32 wide, 16 and 16 pass, 20 and 16 do
    // not.
    const bool fits = sprite.border[0] + sprite.border[2] <= sprite.image.width &&
                      sprite.border[1] + sprite.border[3] <= sprite.image.height;
    if (!fits)
        throw ContentError(shownBorder, "", "border", "wider or taller than the image");
    return sprite;
}

} // namespace tp
