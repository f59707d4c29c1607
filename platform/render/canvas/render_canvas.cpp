// The sprite asset kind, read from the content's sprites folder.
#include <platform/content/asset_kinds.h>
#include <platform/render/canvas/render_canvas.h>
#include <platform/render/canvas/sprite_asset.h>

#include <memory>

namespace tp {

void registerRenderCanvas() {
    registerAssetKind(
        SpriteImage::kAssetKind,
        {"sprites", ".png", [](const std::filesystem::path& file, const std::string& shownName) {
             return std::make_shared<const SpriteImage>(loadSpriteImage(file, shownName));
         }});
}

} // namespace tp
