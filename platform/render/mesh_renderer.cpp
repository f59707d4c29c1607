// What mesh renderers and lights declare, and the material, texture and colour a renderer shows.
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/render/mesh_renderer.h>
#include <platform/render/primitive_meshes.h>

namespace tp {

// Works out what a mesh renderer shows from its own override, then its material, then a default.
// The setters store overrides or material references, and the shown functions resolve them afresh
// on each call, so a change needs no refresh step. Loading by name goes through the engine of the
// owning object, so it fails while the object is outside a world.
void MeshRenderer::describe(TypeDecl<MeshRenderer>& d) {
    d.field("mesh", &MeshRenderer::mesh)
        .field("material", &MeshRenderer::material)
        .field("color", &MeshRenderer::color)
        .field("texture", &MeshRenderer::texture);
    d.validate([](const MeshRenderer& r) -> std::string {
        // The message is the result: an empty string accepts the renderer.
        if (!isRenderMeshName(r.mesh))
            return "no mesh named \"" + r.mesh +
                   "\" (known: box, sphere, capsule, cylinder, plane, quad)";
        return {};
    });
    // Taken from the resolving functions, so these give the look after overrides and material are
    // combined, unlike the fields above.
    d.state("shownColor", &MeshRenderer::shownColor)
        .state("unlit", &MeshRenderer::unlit)
        .state("shownTexture", &MeshRenderer::shownTextureName);
}

void MeshRenderer::setMaterial(AssetRef<Material> next) {
    material = std::move(next);
}

// Loads first and assigns after, which is what keeps the old material on failure. The message here
// covers the object having no engine; when an engine finds no asset, this function just returns
// false.
bool MeshRenderer::setMaterial(const std::string& name) {
    Engine* e = gameObject().engine();
    auto asset = e ? e->loadAsset<Material>(name) : nullptr;
    if (!asset) {
        if (!e)
            logError(describeOwner(this) + ": setMaterial(\"" + name +
                     "\"): the object is not in a world");
        return false;
    }
    // Name and asset are replaced together, so they cannot disagree.
    material = {name, std::move(asset)};
    return true;
}

bool MeshRenderer::setTexture(const std::string& name) {
    if (name.empty()) {
        // Clearing the override needs no engine, so it works outside a world too.
        texture = {};
        return true;
    }
    Engine* e = gameObject().engine();
    auto asset = e ? e->loadAsset<Texture>(name) : nullptr;
    if (!asset) {
        if (!e)
            logError(describeOwner(this) + ": setTexture(\"" + name +
                     "\"): the object is not in a world");
        return false;
    }
    texture = {name, std::move(asset)};
    return true;
}

const Texture* MeshRenderer::shownTexture() const {
    if (texture)
        return texture.get();
    return material ? material->texture.get() : nullptr;
}

// Follows the same order as shownTexture(), so the name belongs to the texture drawn.
std::string MeshRenderer::shownTextureName() const {
    if (texture)
        return texture.name;
    return material ? material->textureName : std::string();
}

Color MeshRenderer::shownColor() const {
    // The override replaces the material's colour, alpha included, and is not multiplied with it.
    // Being an optional, it counts even when it is black or fully transparent.
    if (color)
        return *color;
    return material ? material->color : Color{};
}

void Light::describe(TypeDecl<Light>& d) {
    d.field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("ambientColor", &Light::ambientColor);
}

// Shares the list of primitive names, so a name passes validation exactly when
// isPrimitiveMeshName() knows it.
bool isRenderMeshName(const std::string& name) {
    return isPrimitiveMeshName(name);
}

} // namespace tp
