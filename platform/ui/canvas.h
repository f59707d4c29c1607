// The root of a canvas tree, the groups that fade and lock what lies below, and clipping masks.
#pragma once

#include <platform/camera/camera.h>
#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>
#include <platform/tween/tweenable.h>
#include <platform/ui/named_enum.h>
#include <platform/ui/rect_transform.h>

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
    static void describe(TypeDecl<Canvas>& d);

    RenderMode renderMode() const { return renderMode_; }
    int32_t sortingOrder() const { return sortingOrder_; }
    // A canvas nested in another draws in its parent's order unless it overrides sorting.
    bool overrideSorting() const { return overrideSorting_; }
    const Handle<Camera>& worldCamera() const { return worldCamera_; }
    ScaleMode scaleMode() const { return scaleMode_; }
    Vec2 referenceResolution() const { return referenceResolution_; }
    // 0 follows the width, 1 the height; between them the scale blends on a log scale.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    float scaleFactor() const { return scaleFactor_; } // for ConstantPixelSize
    void setRenderMode(RenderMode mode) { changeLayoutField(*this, renderMode_, mode); }
    void setSortingOrder(int32_t order) { changeLayoutField(*this, sortingOrder_, order); }
    void setOverrideSorting(bool on) { changeLayoutField(*this, overrideSorting_, on); }
    void setWorldCamera(Camera* camera) {
        changeLayoutField(*this, worldCamera_, Handle<Camera>(camera));
    }
    void setScaleMode(ScaleMode mode) { changeLayoutField(*this, scaleMode_, mode); }
    void setReferenceResolution(Vec2 size) { changeLayoutField(*this, referenceResolution_, size); }
    void setMatchWidthOrHeight(float match) {
        changeLayoutField(*this, matchWidthOrHeight_, match);
    }
    void setScaleFactor(float factor) { changeLayoutField(*this, scaleFactor_, factor); }

    // Canvas units to pixels on a screen of this size.
    float scaleFor(Vec2 screen) const;
    // A canvas with no enabled canvas above it.
    bool isRootCanvas() const;
    Camera* camera() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onFieldsWritten() override { markLayoutOf(*this); }

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int32_t sortingOrder_ = 0;
    bool overrideSorting_ = false;
    Handle<Camera> worldCamera_;
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution_{1080, 1920};
    float matchWidthOrHeight_ = 0;
    float scaleFactor_ = 1;
};

// Fades and switches off a subtree: alpha multiplies down the tree, and either switch off in
// any group above an element holds for the element unless a group between says ignoreParentGroups.
class CanvasGroup : public Component, public Fadeable {
public:
    bool interactable = true;

    static void describe(TypeDecl<CanvasGroup>& d);

    float alpha() const override { return alpha_; }
    void setAlpha(float alpha) override { changeLayoutField(*this, alpha_, alpha); }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool blocks) { changeLayoutField(*this, blocksRaycasts_, blocks); }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool ignore) {
        changeLayoutField(*this, ignoreParentGroups_, ignore);
    }
    void onFieldsWritten() override { markLayoutOf(*this); }

private:
    float alpha_ = 1;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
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
