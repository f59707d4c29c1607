// Canvases, canvas groups and masks: their fields, scale for the screen and where elements show.
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/ui/canvas.h>
#include <platform/ui/rect_transform.h>
#include <platform/ui/ui_layout.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace tp {

// Describes the fields of canvases and canvas groups, works out a canvas's scale for a screen size
// and answers questions that depend on the objects above an element. Those answers come from
// walking up the parents at each call, with nothing cached, so they follow changes of hierarchy or
// enabled state at once. Disabled canvases and groups are passed over in these walks. A canvas is
// registered with the layout system only between onEnable() and onDisable().
std::span<const char* const> enumNames(RenderMode) {
    static constexpr std::array<const char*, 3> names{"ScreenSpaceOverlay", "ScreenSpaceCamera",
                                                      "WorldSpace"};
    return names;
}

std::span<const char* const> enumNames(ScaleMode) {
    // Static, because the returned span views this array after the call has ended.
    static constexpr std::array<const char*, 2> names{"ConstantPixelSize", "ScaleWithScreenSize"};
    return names;
}

void Canvas::describe(TypeDecl<Canvas>& d) {
    d.field("renderMode", &Canvas::renderMode_)
        .field("sortingOrder", &Canvas::sortingOrder_)
        .field("overrideSorting", &Canvas::overrideSorting_)
        .field("worldCamera", &Canvas::worldCamera_)
        .field("scaleMode", &Canvas::scaleMode_)
        .field("referenceResolution", &Canvas::referenceResolution_)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight_)
        .field("scaleFactor", &Canvas::scaleFactor_);
}

float Canvas::scaleFor(Vec2 screen) const {
    // A size of zero or less has no usable ratio or logarithm, so such cases use the fixed factor,
    // or 1 if that is not positive either. Otherwise scaleFactor_ plays no part.
    if (scaleMode_ == ScaleMode::ConstantPixelSize || referenceResolution_.x <= 0 ||
        referenceResolution_.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return scaleFactor_ > 0 ? scaleFactor_ : 1.0f;
    // Blending the logarithms keeps a match of 0.5 fair to both axes.
    const float logWidth = std::log2(screen.x / referenceResolution_.x);
    const float logHeight = std::log2(screen.y / referenceResolution_.y);
    const float match = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
    // With a screen twice the reference width and the same height, the logarithms are 1 and 0. A
    // match of 0 gives 2, a match of 1 gives 1, and 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

// Looks only at the objects above, so the result does not depend on whether this canvas is itself
// enabled. A disabled canvas above does not take the root role away.
bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject().parent(); p; p = p->parent()) {
        bool enabledAbove = false;
        p->eachComponent<Canvas>(
            [&](const Canvas& c) { enabledAbove = enabledAbove || c.enabled(); });
        if (enabledAbove)
            return false;
    }
    return true;
}

Camera* Canvas::camera() const {
    if (Camera* c = worldCamera_.get())
        return c;
    return Camera::main();
}

void Canvas::awake() {
    if (!gameObject().getComponent<RectTransform>())
        gameObject().addComponent<RectTransform>();
}

void Canvas::onEnable() {
    // An engine without a layout system is allowed; the canvas is then simply not registered.
    if (auto* layout = engine().system<UiLayoutSystem>())
        layout->addCanvas(*this);
}

void Canvas::onDisable() {
    if (auto* layout = engine().system<UiLayoutSystem>())
        layout->removeCanvas(*this);
}

void CanvasGroup::describe(TypeDecl<CanvasGroup>& d) {
    d.field("alpha", &CanvasGroup::alpha_)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

GroupState groupStateOf(const GameObject& object) {
    GroupState state;
    // The walk starts at the object itself, so its own groups count. An alpha of 0.5 here under a
    // parent group of 0.5 multiplies the state by 0.25, and one group that is not interactable is
    // enough to turn that off for everything below it.
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (CanvasGroup* group : o->getComponents<CanvasGroup>()) {
            if (!group->enabled())
                continue;
            state.alpha *= group->alpha();
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
            // A group that ignores its parents still contributes its own values, as do the other
            // groups on the same object; only the objects above are left out.
            stop = stop || group->ignoreParentGroups();
        }
        if (stop)
            break;
    }
    return state;
}

std::optional<Vec3> canvasWorldToScreenPoint(const GameObject& element, const Camera* camera) {
    const Canvas* root = nullptr;
    for (const GameObject* o = &element; o; o = o->parent())
        for (Canvas* c : o->getComponents<Canvas>())
            if (c->enabled())
                root = c;
    if (!root)
        return std::nullopt;
    const Vec3 world = element.transform().position();
    // For both screen-space modes the position is used as the screen point with depth 0, and the
    // camera is ignored. Only a world-space canvas needs one, and without it there is no result.
    if (root->renderMode() != RenderMode::WorldSpace)
        return Vec3(world.x, world.y, 0);
    if (!camera)
        return std::nullopt;
    return camera->worldToScreenPoint(world);
}

} // namespace tp
