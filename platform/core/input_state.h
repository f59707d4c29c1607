// The frame's raw input: touches, pointer and keys, queued by front ends and applied per frame.
#pragma once

#include <platform/maths/types.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int32_t fingerId = 0;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerAction { Down, Move, Up };

// Raw input of the current frame, in screen pixels (origin bottom left, y up). Front ends and
// the headless driver queue events; the engine applies them at the start of each frame.
// The back key is the key "escape".
class InputState {
public:
    void queuePointer(PointerAction action, Vec2 position, int32_t fingerId = 0);
    void queueKey(std::string_view key, bool down);
    void setScreenSize(int32_t width, int32_t height);

    void beginFrame();

    const std::vector<Touch>& touches() const { return touches_; }
    int32_t touchCount() const { return static_cast<int32_t>(touches_.size()); }
    // The primary pointer is touch 0 (the mouse on the desktop).
    bool pointerWentDown() const { return pointerDown_; }
    bool pointerWentUp() const { return pointerUp_; }
    bool pointerHeld() const { return pointerHeld_; }
    Vec2 pointerPosition() const { return pointerPosition_; }

    bool keyWentDown(std::string_view key) const;
    bool keyHeld(std::string_view key) const;
    bool keyWentUp(std::string_view key) const;
    bool backWentDown() const { return keyWentDown("escape"); }

    int32_t screenWidth() const { return screenWidth_; }
    int32_t screenHeight() const { return screenHeight_; }

private:
    struct PointerEvent {
        PointerAction action;
        Vec2 position;
        int32_t fingerId;
    };
    struct KeyEvent {
        std::string key;
        bool down;
    };

    std::deque<PointerEvent> pointerEvents_;
    std::deque<KeyEvent> keyEvents_;
    std::vector<Touch> touches_;
    std::set<std::string, std::less<>> held_, wentDown_, wentUp_;
    bool pointerDown_ = false, pointerUp_ = false, pointerHeld_ = false;
    Vec2 pointerPosition_{0, 0};
    int32_t screenWidth_ = 1080, screenHeight_ = 1920;
};

} // namespace tp
