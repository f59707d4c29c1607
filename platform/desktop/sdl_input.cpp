// SDL's mouse, finger and key events turned into the engine's pointer and keys.
#include <platform/core/input_state.h>
#include <platform/core/key_names.h>
#include <platform/desktop/sdl_input.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>

namespace tp {

namespace {

// Turns SDL's pointer and key events into entries queued on the engine's InputState. The
// translator picks out the event's kind, converts the position from SDL's downward y to the game's
// upward one, and queues a pointer action with a touch id or a named key. Between events it
// remembers whether the left button is held and which touch id each finger has; moves and releases
// that match no remembered press are dropped.
Vec2 fromWindow(int32_t x, int32_t y, const WindowMetrics& m) {
    const float sx = static_cast<float>(m.drawableWidth) / static_cast<float>(m.windowWidth);
    const float sy = static_cast<float>(m.drawableHeight) / static_cast<float>(m.windowHeight);
    return {static_cast<float>(x) * sx - static_cast<float>(m.gameX),
            static_cast<float>(m.drawableHeight) - static_cast<float>(y) * sy -
                static_cast<float>(m.gameY)};
}

// Finger positions come normalised to the window.
Vec2 fromNormalised(float x, float y, const WindowMetrics& m) {
    // SDL's y grows downward, hence 1 - y: on a drawable 1000 pixels high, y = 0.25 gives 750,
    // less gameY.
    return {x * static_cast<float>(m.drawableWidth) - static_cast<float>(m.gameX),
            (1.0f - y) * static_cast<float>(m.drawableHeight) - static_cast<float>(m.gameY)};
}

} // namespace

std::string engineKeyName(int32_t sdlKeycode) {
    if (sdlKeycode == SDLK_ESCAPE || sdlKeycode == SDLK_AC_BACK)
        return "escape";
    std::string name = SDL_GetKeyName(sdlKeycode);
    // The unsigned char parameter matters: tolower must not get a negative value, which bytes of a
    // non-ASCII key name could give where char is signed.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // One list of names for every front end: what a script can press, the keyboard presses.
    return isKnownKeyName(name) ? name : std::string();
}

// Tries ids upward from 0 and must end, as finitely many are held: with the mouse down and a
// finger on 1, it returns 2.
int32_t SdlInputTranslator::freeTouchId() const {
    for (int32_t id = 0;; ++id) {
        const bool taken = (id == 0 && mouseHeld_) ||
                           std::any_of(fingers_.begin(), fingers_.end(),
                                       [id](const auto& entry) { return entry.second == id; });
        if (!taken)
            return id;
    }
}

// True tells the caller the event was of a pointer or key kind, even if nothing was queued for it.
bool SdlInputTranslator::translate(const SDL_Event& event, const WindowMetrics& metrics,
                                   InputState& input) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return true;
        const Vec2 at = fromWindow(event.button.x, event.button.y, metrics);
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // A second press, or a release whose press was never taken (one arriving after reset,
        // say), changes nothing.
        if (down == mouseHeld_)
            return true;
        mouseHeld_ = down;
        input.queuePointer(down ? PointerAction::Down : PointerAction::Up, at, 0);
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && mouseHeld_)
            input.queuePointer(PointerAction::Move,
                               fromWindow(event.motion.x, event.motion.y, metrics), 0);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID)
            return true;
        const int64_t finger = event.tfinger.fingerId;
        const Vec2 at = fromNormalised(event.tfinger.x, event.tfinger.y, metrics);
        auto known = fingers_.find(finger);
        if (event.type == SDL_FINGERDOWN) {
            if (known != fingers_.end())
                return true;
            const int32_t id = freeTouchId();
            fingers_[finger] = id;
            input.queuePointer(PointerAction::Down, at, id);
        } else if (known != fingers_.end()) {
            const bool up = event.type == SDL_FINGERUP;
            input.queuePointer(up ? PointerAction::Up : PointerAction::Move, at, known->second);
            // The entry goes only after its id was used for the Up; from then on the next finger
            // can get that id.
            if (up)
                fingers_.erase(known);
        }
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Key repeats are dropped, so holding a key queues one press.
        if (event.key.repeat)
            return true;
        const std::string name = engineKeyName(event.key.keysym.sym);
        if (!name.empty())
            input.queueKey(name, event.type == SDL_KEYDOWN);
        return true;
    }
    default:
        return false;
    }
}

// Queues no Up for what was held; it only forgets it.
void SdlInputTranslator::reset() {
    mouseHeld_ = false;
    fingers_.clear();
}

} // namespace tp
