// Presses on 3D objects: a press of the primary pointer that no canvas element takes goes to
// the nearest collider under it, seen through the main camera. While the pointer is held the
// pressed object gets a drag call every frame, even off its collider, and the release goes to
// it wherever the pointer is let go.
#pragma once

#include <platform/core/engine.h>
#include <platform/core/handle.h>

namespace tp {

// Implemented by components that react to presses on their object's collider.
class ColliderPointerHandler {
public:
    virtual ~ColliderPointerHandler() = default;
    virtual void onPointerDownOnCollider() {}
    virtual void onPointerDragOnCollider() {}
    virtual void onPointerUpOnCollider() {}
    // The release came over the collider that was pressed.
    virtual void onPointerClickOnCollider() {}
};

class ColliderPointerRouter final : public EngineSystem {
public:
    // After the canvas events of the same frame, so canvas elements take presses first.
    void input() override;
    void sceneUnloaded() override { pressed_ = nullptr; }

private:
    GameObject* objectUnder(Vec2 screen) const;

    Handle<GameObject> pressed_;
};

// Install after the canvas systems (installUi) and physics.
void installColliderPointer(Engine& engine);

} // namespace tp
