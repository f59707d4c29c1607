// Routing presses, clicks and drags to the canvas elements under each touch.
#include <platform/core/game_object.h>
#include <platform/core/process_statics.h>
#include <platform/ui/ui_event_system.h>

#include <algorithm>
#include <glm/geometric.hpp>

namespace tp {

// Turns the engine's touches into pointer events on canvas objects. Each input phase lays out the
// canvases, matches touches to tracked pointers by finger id, and runs them through press, move
// and release, in that order even when all three fall in one frame. Hit tests read the layout
// system's draw list, so they are only as fresh as its last pass. The objects a press found are
// kept in handles until the release, and events go to the handlers on them that are live and
// enabled at that moment.
bool UiEventSystem::multiTouchEnabled = true;

namespace {

const bool kMultiTouchReset = [] {
    ProcessStatics::onReset([] { UiEventSystem::multiTouchEnabled = true; });
    return true;
}();

// The nearest object from `from` up whose live, enabled component implements H.
template <class H>
GameObject* handlerFor(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent()) {
        if (!o->isAlive())
            return nullptr;
        for (const auto& component : o->components())
            if (component->isAlive() && component->isActiveAndEnabled() &&
                dynamic_cast<H*>(component.get()))
                return o;
    }
    return nullptr;
}

// Sends to every live, enabled handler on the object.
template <class H, class F>
void send(GameObject* object, F&& call) {
    if (!object || !object->isAlive())
        return;
    // Handles are gathered first, because a handler may add or destroy components while the loop
    // runs. Each one is checked again just before its call, so a component that an earlier handler
    // disabled gets nothing.
    std::vector<Handle<Component>> components;
    for (const auto& component : object->components())
        components.emplace_back(component.get());
    for (const auto& handle : components)
        if (Component* c = handle.get(); c && c->isActiveAndEnabled())
            if (H* handler = dynamic_cast<H*>(c))
                call(*handler);
}

} // namespace

UiEventSystem::UiEventSystem(Engine& engine, UiLayoutSystem& layout)
    : engine_(engine), layout_(layout) {
    (void)kMultiTouchReset;
    engine_.addScreenLocator(*this);
}

UiEventSystem::~UiEventSystem() {
    engine_.removeScreenLocator(*this);
}

GameObject* UiEventSystem::hitTest(Vec2 screen) const {
    const auto& items = layout_.drawList();
    // The list is in drawing order, so the first match from the back is the one on top.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->takesRays)
            continue;
        Graphic* graphic = it->graphic.get();
        if (!graphic || !graphic->isActiveAndEnabled())
            continue;
        if (it->clip.contains(screen) && it->screenRect.contains(screen))
            return &graphic->gameObject();
    }
    return nullptr;
}

GameObject* UiEventSystem::uiElementAt(Vec2 screen) {
    layout_.layout();
    return hitTest(screen);
}

bool UiEventSystem::pointerOverUi(int32_t fingerId) {
    const InputState& in = engine_.input();
    std::optional<Vec2> at;
    // Any negative id means finger 0 here, and only then does the pointer position stand in when
    // no such touch exists.
    for (const Touch& t : in.touches())
        if (t.fingerId == (fingerId < 0 ? 0 : fingerId))
            at = t.position;
    if (!at && fingerId < 0)
        at = in.pointerPosition();
    if (!at)
        return false;
    // The layout of this frame's input phase is current enough, and this is called often.
    if (layout_.pass() == 0)
        layout_.layout();
    return hitTest(*at) != nullptr;
}

std::optional<Vec2> UiEventSystem::screenPointOf(const GameObject& object) const {
    const RectTransform* rect = object.getComponent<RectTransform>();
    if (!rect || !object.activeInHierarchy())
        return std::nullopt;
    layout_.layout();
    if (!layout_.shown(*rect))
        return std::nullopt;
    return rect->screenRect().center();
}

PointerEventData UiEventSystem::eventFor(const Pointer& pointer, Vec2 delta) const {
    PointerEventData e;
    e.position = pointer.position;
    e.delta = delta;
    e.pressPosition = pointer.pressPosition;
    e.fingerId = pointer.fingerId;
    e.pressed = pointer.press;
    e.hit = pointer.hit;
    e.dragging = pointer.dragging;
    return e;
}

void UiEventSystem::input() {
    layout_.layout();
    const std::vector<Touch> touches = engine_.input().touches();
    for (size_t i = 0; i < touches.size(); ++i) {
        const Touch& touch = touches[i];
        auto it = std::find_if(pointers_.begin(), pointers_.end(),
                               [&](const Pointer& p) { return p.fingerId == touch.fingerId; });
        const bool known = it != pointers_.end();
        // A touch that went down and up within one frame still presses and releases.
        const bool begins =
            touch.phase == TouchPhase::Began ||
            (!known && (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled));
        if (!known && !begins)
            continue; // began while multi-touch was off, or before this system saw it
        if (begins && !known) {
            // With multi-touch off, a touch is taken only from the first slot and only while no
            // pointer is tracked.
            if (!multiTouchEnabled && (i != 0 || !pointers_.empty()))
                continue;
            Pointer p;
            p.fingerId = touch.fingerId;
            // The press is set where the touch was before this frame's movement, and the move
            // below then covers the rest. A touch first seen at (112, 50) with a delta of (12, 0)
            // presses at (100, 50) and moves 12 pixels, enough to start a drag at once.
            p.position = p.pressPosition = touch.position - touch.deltaPosition;
            pointers_.push_back(p);
            pressed(pointers_.back());
            // Looked up again, as a handler run by the press may unload the scene, and
            // sceneUnloaded empties the list.
            it = std::find_if(pointers_.begin(), pointers_.end(),
                              [&](const Pointer& q) { return q.fingerId == touch.fingerId; });
            if (it == pointers_.end())
                continue;
        }
        const size_t index = static_cast<size_t>(it - pointers_.begin());
        if (touch.position != pointers_[index].position)
            moved(pointers_[index], touch.position);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            Pointer done = pointers_[index];
            // Erased before the release is sent. The release works on the copy, so changes its
            // handlers make to the list don't reach it.
            pointers_.erase(pointers_.begin() + static_cast<std::ptrdiff_t>(index));
            released(done, touch.phase == TouchPhase::Canceled);
        }
    }
    // Touches that vanished without an end (a scene change cleared input) are dropped.
    std::erase_if(pointers_, [&](const Pointer& p) {
        return std::none_of(touches.begin(), touches.end(),
                            [&](const Touch& t) { return t.fingerId == p.fingerId; });
    });
}

void UiEventSystem::pressed(Pointer& pointer) {
    GameObject* hit = hitTest(pointer.position);
    pointer.hit = hit;
    if (!hit)
        return;
    GameObject* down = handlerFor<PointerDownHandler>(hit);
    // With no down handler up the chain, the nearest click handler becomes the press. It gets no
    // down event but still gets the up and, if the release qualifies, the click.
    pointer.press = down ? down : handlerFor<PointerClickHandler>(hit);
    pointer.drag = handlerFor<DragHandler>(hit);
    const PointerEventData e = eventFor(pointer, {0, 0});
    send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.onPointerDown(e); });
}

void UiEventSystem::moved(Pointer& pointer, Vec2 position) {
    const Vec2 delta = position - pointer.position;
    pointer.position = position;
    // The distance is taken from the press point, not from the last move: steps of 4 pixels along
    // a line give 4, 8 and 12, and the third starts the drag.
    if (!pointer.dragging && pointer.drag &&
        glm::length(position - pointer.pressPosition) >= kDragThreshold) {
        pointer.dragging = true;
        pointer.eligibleForClick = false;
        // The drag takes over: the pressed element lets go without a click.
        if (pointer.press && pointer.press != pointer.drag) {
            const PointerEventData up = eventFor(pointer, delta);
            send<PointerUpHandler>(pointer.press.get(),
                                   [&](PointerUpHandler& h) { h.onPointerUp(up); });
            // Cleared so that the release doesn't send a second up.
            pointer.press = nullptr;
        }
        const PointerEventData begin = eventFor(pointer, delta);
        // The search starts at the drag object and goes up, so begin and end may reach a parent of
        // the one that gets the moves.
        GameObject* target = handlerFor<BeginDragHandler>(pointer.drag.get());
        send<BeginDragHandler>(target, [&](BeginDragHandler& h) { h.onBeginDrag(begin); });
    }
    if (pointer.dragging) {
        const PointerEventData e = eventFor(pointer, delta);
        send<DragHandler>(pointer.drag.get(), [&](DragHandler& h) { h.onDrag(e); });
    }
}

void UiEventSystem::released(Pointer& pointer, bool canceled) {
    const PointerEventData e = eventFor(pointer, {0, 0});
    GameObject* press = pointer.press.get();
    send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.onPointerUp(e); });
    if (press && !canceled && pointer.eligibleForClick) {
        GameObject* over = hitTest(pointer.position);
        // A click needs the release to be over something whose nearest click handler is the
        // pressed object itself. An object pressed through its down handler alone gets no click.
        if (over && handlerFor<PointerClickHandler>(over) == press)
            send<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.onPointerClick(e); });
    }
    if (pointer.dragging) {
        GameObject* target = handlerFor<EndDragHandler>(pointer.drag.get());
        send<EndDragHandler>(target, [&](EndDragHandler& h) { h.onEndDrag(e); });
    }
}

} // namespace tp
