// The translation of SDL's input events into the engine's, in the game's pixels.
#pragma once

#include <cstdint>
#include <map>
#include <string>

union SDL_Event;

namespace tp {

class InputState;

// The window in screen coordinates (what SDL's mouse events use) and its drawable in pixels;
// they differ on high-DPI screens. The game sees the part of the drawable from (gameX, gameY),
// its bottom left corner.
struct WindowMetrics {
    int32_t windowWidth = 1;
    int32_t windowHeight = 1;
    int32_t drawableWidth = 1;
    int32_t drawableHeight = 1;
    int32_t gameX = 0;
    int32_t gameY = 0;
};

// Turns SDL's pointer and key events into the engine's input: the left mouse button is touch
// 0, each finger a touch of its own (the lowest id free when it goes down), positions in
// pixels of the game's area with the origin at its bottom left. The events SDL makes up from the
// other kind (mouse from touch, touch from mouse) are skipped so nothing arrives twice.
class SdlInputTranslator {
public:
    // False when the event is not pointer or key input.
    bool translate(const SDL_Event& event, const WindowMetrics& metrics, InputState& input);
    // A new run: nothing is held any more.
    void reset();

private:
    int32_t freeTouchId() const;

    bool mouseHeld_ = false;
    std::map<int64_t, int32_t> fingers_; // SDL finger id -> touch id
};

// The engine's name for an SDL key: "escape" for Escape and the Android back key, else SDL's
// key name in lower case ("space", "up", "a"); empty for a key outside knownKeyNames().
std::string engineKeyName(int32_t sdlKeycode);

} // namespace tp
