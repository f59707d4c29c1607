// Turning queued pointer and key events into the frame's touches, held keys and presses.
#include <platform/core/input_state.h>

namespace tp {

// Events wait in the queue until beginFrame applies them, so the answers given to callers stay the
// same throughout a frame.
void InputState::queuePointer(PointerAction action, Vec2 position, int32_t fingerId) {
    pointerEvents_.push_back({action, position, fingerId});
}

void InputState::queueKey(std::string_view key, bool down) {
    keyEvents_.push_back({std::string(key), down});
}

void InputState::setScreenSize(int32_t width, int32_t height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

// Clears last frame's edges, ages the touches, then replays the queued keys and pointer events in
// arrival order. A key pressed and released within one batch reports both edges and is not held.
void InputState::beginFrame() {
    wentDown_.clear();
    wentUp_.clear();
    pointerDown_ = pointerUp_ = false;

    // Touches that ended last frame are gone; the rest are stationary until they move.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }

    for (const KeyEvent& e : keyEvents_) {
        if (e.down) {
            // A repeated down for a key already held is not a new press.
            if (!held_.contains(e.key))
                wentDown_.insert(e.key);
            held_.insert(e.key);
        } else {
            // An up counts only if the key was held, so a stray one leaves no edge.
            if (held_.erase(e.key) > 0)
                wentUp_.insert(e.key);
        }
    }
    keyEvents_.clear();

    for (const PointerEvent& e : pointerEvents_) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == e.fingerId; });
        switch (e.action) {
        case PointerAction::Down:
            if (it == touches_.end())
                touches_.push_back({e.fingerId, e.position, {0, 0}, TouchPhase::Began});
            break;
        case PointerAction::Move:
            if (it != touches_.end()) {
                // Deltas add up over the frame: moves from x 10 to 14 to 20 give 4 + 6 = 10.
                it->deltaPosition += e.position - it->position;
                it->position = e.position;
                // A touch that began this frame keeps that phase although it moved, or its start
                // would go unseen.
                if (it->phase != TouchPhase::Began)
                    it->phase = TouchPhase::Moved;
            }
            break;
        case PointerAction::Up:
            if (it != touches_.end()) {
                it->deltaPosition += e.position - it->position;
                it->position = e.position;
                // The ended touch stays listed for this frame; the next beginFrame drops it.
                it->phase = TouchPhase::Ended;
            }
            break;
        }
        // Finger 0 also drives the pointer, whose position follows moves even with no touch down.
        if (e.fingerId == 0) {
            pointerPosition_ = e.position;
            if (e.action == PointerAction::Down && !pointerHeld_) {
                pointerDown_ = true;
                pointerHeld_ = true;
            } else if (e.action == PointerAction::Up && pointerHeld_) {
                pointerUp_ = true;
                pointerHeld_ = false;
            }
        }
    }
    pointerEvents_.clear();
}

bool InputState::keyWentDown(std::string_view key) const {
    return wentDown_.contains(key);
}
bool InputState::keyHeld(std::string_view key) const {
    return held_.contains(key);
}
bool InputState::keyWentUp(std::string_view key) const {
    return wentUp_.contains(key);
}

} // namespace tp
