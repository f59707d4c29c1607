// The system that sends touches to canvas elements and tells where elements are on screen.
#pragma once

#include <platform/core/engine.h>
#include <platform/core/handle.h>
#include <platform/core/readouts.h>
#include <platform/ui/pointer_events.h>
#include <platform/ui/ui_layout.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace tp {

// Routes touches to canvas elements in the input phase. A press goes to the topmost element
// that takes rays; down, up, click and drag events go to the nearest handler up its parent
// chain. Moving a press further than the drag threshold starts a drag at the nearest drag
// handler and cancels the click. Also tells where canvas elements are on screen.
class UiEventSystem final : public EngineSystem, public ScreenLocator {
public:
    static constexpr float kDragThreshold = 10; // pixels

    // Off: only the first touch is delivered. Reset to on for each new run.
    static bool multiTouchEnabled;

    UiEventSystem(Engine& engine, UiLayoutSystem& layout);
    ~UiEventSystem() override;
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

    void input() override;
    void sceneUnloaded() override { pointers_.clear(); }

    // The topmost element taking rays at a screen point, after a fresh layout.
    GameObject* uiElementAt(Vec2 screen);
    // The same from the last layout pass (this frame's input phase or later).
    GameObject* elementAtLastLayout(Vec2 screen) const { return hitTest(screen); }
    // For the primary pointer (-1) or a touch by id; false for an unknown touch.
    bool pointerOverUi(int32_t fingerId = -1);

    // The centre of a shown element's screen rect.
    std::optional<Vec2> screenPointOf(const GameObject& object) const override;

private:
    struct Pointer {
        int32_t fingerId = 0;
        Vec2 position{0, 0};
        Vec2 pressPosition{0, 0};
        Handle<GameObject> hit;   // element under the press
        Handle<GameObject> press; // took pointer down (or would take the click)
        Handle<GameObject> drag;  // nearest drag handler
        bool dragging = false;
        bool eligibleForClick = true;
    };

    GameObject* hitTest(Vec2 screen) const;
    void pressed(Pointer& pointer);
    void moved(Pointer& pointer, Vec2 position);
    void released(Pointer& pointer, bool canceled);
    PointerEventData eventFor(const Pointer& pointer, Vec2 delta) const;

    Engine& engine_;
    UiLayoutSystem& layout_;
    std::vector<Pointer> pointers_;
};

} // namespace tp
