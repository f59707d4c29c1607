// The components that draw the 3D scene: a primitive mesh renderer, and the light.
#pragma once

#include <platform/core/component.h>
#include <platform/core/fields.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>
#include <platform/render/material.h>
#include <platform/render/texture.h>

#include <optional>
#include <string>

namespace tp {

// Draws a primitive mesh at its object's placement: "box" (unit cube), "sphere" (radius 0.5),
// "capsule" (radius 0.5, height 2), "cylinder" (radius 0.5, height 2), "plane" (10 x 10 facing
// +y) or "quad" (1 x 1 facing -z): the sizes of the physics MeshCollider. The component's
// enabled flag shows or hides it. Plain data, so it works headless too.
class MeshRenderer final : public Component {
public:
    std::string mesh = "box";
    AssetRef<Material> material;
    // Replaces the material's colour for this renderer only; null in content for none.
    std::optional<Color> color;
    // Replaces the material's texture for this renderer only (a face's expression); none when
    // empty.
    AssetRef<Texture> texture;

    static void describe(TypeDecl<MeshRenderer>& d);

    // An empty reference draws white and lit.
    void setMaterial(AssetRef<Material> next);
    // By name through the engine's content; false (logged) when there is none, leaving the
    // material as it was.
    bool setMaterial(const std::string& name);
    void setColor(Color c) { color = c; }
    void clearColor() { color.reset(); }
    // By name through the engine's content; false (logged) when there is none, leaving the
    // texture as it was. An empty name goes back to the material's texture.
    bool setTexture(const std::string& name);

    // What is drawn on the mesh: the override, else the material's texture, else none.
    const Texture* shownTexture() const;
    // Its name, empty for none.
    std::string shownTextureName() const;

    // What is drawn: the override, else the material's colour, else white.
    Color shownColor() const;
    bool unlit() const { return material && material->unlit; }
};

// A directional light shining along its object's forward (+z local). The renderer uses the
// first active one in scene order; its ambientColor lights every lit surface from all sides.
// With no light at all, lit surfaces show their colour unshaded.
class Light final : public Component {
public:
    Color color;
    float intensity = 1;
    Color ambientColor{0.35f, 0.35f, 0.4f, 1};

    static void describe(TypeDecl<Light>& d);
};

// The mesh names MeshRenderer draws.
bool isRenderMeshName(const std::string& name);

} // namespace tp
