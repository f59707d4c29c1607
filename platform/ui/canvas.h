// The root of a canvas tree, the groups that fade and lock what lies below, and clipping masks.
#pragma once

#include <platform/camera/camera.h>
#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>
#include <platform/tween/tweenable.h>
#include <platform/ui/named_enum.h>

#include <cstdint>
#include <optional>
#include <span>

namespace tp {

enum class RenderMode : int32_t { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class ScaleMode : int32_t { ConstantPixelSize, ScaleWithScreenSize };

std::span<const char* const> enumNames(RenderMode);
std::span<const char* const> enumNames(ScaleMode);
template <>
struct FieldTraits<RenderMode> : NamedEnumTraits<RenderMode> {};
template <>
struct FieldTraits<ScaleMode> : NamedEnumTraits<ScaleMode> {};

// The root of a tree of canvas elements. A screen canvas covers the screen: its transform sits
// at the screen's centre with the scale factor as its scale, so the elements' world positions
// are screen pixels. Screen-space-camera canvases are laid out as overlays. A world-space
// canvas keeps the placement content gives it and is seen through worldCamera (else the main
// camera).
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int32_t sortingOrder = 0;
    // A canvas nested in another draws in its parent's order unless it overrides sorting.
    bool overrideSorting = false;
    Handle<Camera> worldCamera;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    // 0 follows the width, 1 the height; between them the scale blends on a log scale.
    float matchWidthOrHeight = 0;
    float scaleFactor = 1; // for ConstantPixelSize

    static void describe(TypeDecl<Canvas>& d);

    // Canvas units to pixels on a screen of this size.
    float scaleFor(Vec2 screen) const;
    // A canvas with no enabled canvas above it.
    bool isRootCanvas() const;
    Camera* camera() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
};

// Fades and switches off a subtree: alpha multiplies down the tree, and either switch off in
// any group above an element holds for the element unless a group between says ignoreParentGroups.
class CanvasGroup : public Component, public Fadeable {
public:
    float groupAlpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void describe(TypeDecl<CanvasGroup>& d);

    float alpha() const override { return groupAlpha; }
    void setAlpha(float alpha) override { groupAlpha = alpha; }
};

// Clips the elements below it to its rectangle, for drawing and for hits. A scroll view's
// viewport clips the same way without one.
class RectMask : public Component {
public:
    static void describe(TypeDecl<RectMask>&) {}
};

} // namespace tp

namespace tp {

// What the canvas groups above an object (its own included) allow.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState groupStateOf(const GameObject& object);

// Where a canvas element's position shows on screen through `camera`, in pixels with z the
// view depth: under a screen canvas (overlay or camera mode, both laid out as overlays) the
// world position is already the pixel and z is 0; under a world-space canvas the camera
// projects it. nullopt for an object under no canvas, or a world-space one with no camera.
std::optional<Vec3> canvasWorldToScreenPoint(const GameObject& element, const Camera* camera);

} // namespace tp
