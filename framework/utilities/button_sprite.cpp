// The world button's press, release and click by a ray from the pointer, and its tint.
#include <framework/utilities/button_sprite.h>
#include <framework/utilities/color_surfaces.h>
#include <platform/camera/camera.h>
#include <platform/core/engine.h>
#include <platform/physics/collider.h>
#include <platform/physics/physics_system.h>

#include <algorithm>

namespace framework {

// Polls the pointer each frame instead of receiving UI events. start looks up the main camera
// once; update then casts one ray, changes the pressed flag, raises the listeners and last moves
// the sprite colour one step, so the tint reflects the flag as this frame left it. Without a
// camera update does nothing at all.
void ButtonSprite::describe(tp::TypeDecl<ButtonSprite>& d) {
    d.field("targetGraphic", &ButtonSprite::targetGraphic)
        .field("boxCollider", &ButtonSprite::boxCollider)
        .field("normalColor", &ButtonSprite::normalColor)
        .field("hoverColor", &ButtonSprite::hoverColor)
        .field("fadeDuration", &ButtonSprite::fadeDuration)
        .field("onClick", &ButtonSprite::onClick)
        .validate([](const ButtonSprite& b) { return tp::checkListeners(b.onClick, "onClick"); });
}

void ButtonSprite::start() {
    mainCamera = tp::Camera::main();
}

void ButtonSprite::update() {
    if (!mainCamera)
        return;
    const tp::InputState& input = engine().input();
    const tp::Vec2 pointer = input.pointerPosition();
    // The ray starts on the camera's near side of the pointer (depth 0), along this object's
    // forward axis, as the content expects.
    const tp::Vec3 origin = mainCamera->screenToWorldPoint(tp::Vec3(pointer.x, pointer.y, 0));
    const auto hit = tp::Physics::raycast(origin, transform().forward(), 100.0f);
    const tp::Collider* box = boxCollider.get();
    // The hit must be this very collider: a ray that meets a different one counts as off the
    // button, as does an empty boxCollider.
    const bool onBox = hit && box && hit->collider == box;

    if (input.pointerWentDown() && onBox)
        isPressed = true;
    if (input.pointerWentUp() && onBox) {
        isPressed = false;
        tp::invokeAll(onClick);
        // A listener may have destroyed this component, so nothing below may touch it then.
        if (!isAlive())
            return;
    }

    tp::Color tintTarget = normalColor;
    if (isPressed) {
        // Sliding off the box drops the press for good, but this frame still eases toward
        // hoverColor; the way back to normalColor starts on the next one.
        if (!onBox)
            isPressed = false;
        tintTarget = hoverColor;
    }

    SpriteSurface* sprite = targetGraphic ? targetGraphic->getComponent<SpriteSurface>() : nullptr;
    if (!sprite)
        return;
    const float dt = tp::Time::deltaTime();
    // A share of the remaining distance, not of the whole fade: with fadeDuration 0.1 and a frame
    // of 0.02 s the colour moves 20% closer each time. The clamp stops a long frame from
    // overshooting, and a duration of 0 or less jumps straight to the target.
    const float fraction = fadeDuration > 0 ? std::clamp(dt / fadeDuration, 0.0f, 1.0f) : 1.0f;
    sprite->setSurfaceColor(tp::lerpColor(sprite->surfaceColor(), tintTarget, fraction));
}

} // namespace framework
