// Sending the primary pointer's press, drag and release to the collider under it.
#include <platform/camera/camera.h>
#include <platform/core/log.h>
#include <platform/input/collider_pointer.h>
#include <platform/physics/physics_system.h>
#include <platform/ui/ui.h>

namespace tp {

namespace {

// Routes one press at a time: input() picks the object on the way down, keeps it in pressed_ and
// sends later drags and the release to that object through deliver(). The handle is shared between
// frames and is cleared on release, on a new press and when the scene unloads. An exception
// derived from std::exception is logged per handler, so the object's remaining handlers still get
// the call.
template <class F>
void deliver(GameObject* object, F&& call) {
    if (!object)
        return;
    // By index: a handler may add components or destroy the object.
    for (size_t i = 0; i < object->components().size() && object->isAlive(); ++i) {
        Component& component = *object->components()[i];
        auto* handler = dynamic_cast<ColliderPointerHandler*>(&component);
        if (!handler || !component.isActiveAndEnabled())
            continue;
        try {
            call(*handler);
        } catch (const std::exception& e) {
            logError("pointer handler of " + describeOwner(&component) + " failed: " + e.what());
        }
    }
}

} // namespace

GameObject* ColliderPointerRouter::objectUnder(Vec2 screen) const {
    Camera* camera = Camera::main();
    if (!camera)
        return nullptr;
    const Ray ray = camera->screenPointToRay(screen);
    // The ray stops at the far clip distance, so a collider beyond what the camera draws can't be
    // pressed.
    auto hit = Physics::raycast(ray.origin, ray.direction, camera->farClip);
    return hit ? &hit->gameObject() : nullptr;
}

void ColliderPointerRouter::input() {
    const InputState& input = Engine::current().input();
    const Vec2 position = input.pointerPosition();

    if (input.pointerWentDown()) {
        pressed_ = nullptr;
        if (!uiElementAt(position)) {
            pressed_ = objectUnder(position);
            deliver(pressed_.get(), [](ColliderPointerHandler& h) { h.onPointerDownOnCollider(); });
        }
    }
    // The frame of the press is left out, so a handler never gets down and drag in the same frame.
    if (pressed_ && input.pointerHeld() && !input.pointerWentDown())
        deliver(pressed_.get(), [](ColliderPointerHandler& h) { h.onPointerDragOnCollider(); });
    if (input.pointerWentUp() && pressed_) {
        GameObject* pressed = pressed_.get();
        pressed_ = nullptr;
        // Worked out before the up call, whose handlers may move things and change what lies under
        // the pointer.
        const bool overPressed = objectUnder(position) == pressed;
        deliver(pressed, [](ColliderPointerHandler& h) { h.onPointerUpOnCollider(); });
        if (overPressed)
            deliver(pressed, [](ColliderPointerHandler& h) { h.onPointerClickOnCollider(); });
    }
}

void installColliderPointer(Engine& engine) {
    if (!engine.system<ColliderPointerRouter>())
        engine.addSystem<ColliderPointerRouter>();
}

} // namespace tp
