// Registering the render components and the material and texture asset kinds.
#include <platform/content/asset_kinds.h>
#include <platform/core/component_registry.h>
#include <platform/render/material.h>
#include <platform/render/mesh_renderer.h>
#include <platform/render/render.h>

namespace tp {

// Fills both registries from a lambda that initialises a function-local static, so the body runs
// once however often, or from however many threads, this is called. Each asset kind pairs a folder
// and file ending with the loader that reads one such file.
void registerRender() {
    static const bool registered = [] {
        ComponentRegistry::instance().add<MeshRenderer>("MeshRenderer");
        ComponentRegistry::instance().add<Light>("Light");
        registerAssetKind(Texture::kAssetKind,
                          {"textures", ".png",
                           [](const std::filesystem::path& file, const std::string& shownName) {
                               // The loaders return one untyped pointer for both kinds; the
                               // shared_ptr still remembers how to destroy the real Texture.
                               return std::shared_ptr<const void>(
                                   std::make_shared<const Texture>(loadTexture(file, shownName)));
                           }});
        registerAssetKind(Material::kAssetKind,
                          {"materials", ".json",
                           [](const std::filesystem::path& file, const std::string& shownName) {
                               return std::shared_ptr<const void>(loadMaterial(file, shownName));
                           }});
        return true;
    }();
    (void)registered;
}

} // namespace tp
