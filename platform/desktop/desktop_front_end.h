// The desktop front end: the window, its events and the loop that plays the application.
#pragma once

#include <platform/desktop/sdl_input.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace tp {

class Application;
class AudioOutput;
class Engine;
class GlContext;
class SdlMixerDevice;

struct DesktopOptions {
    int32_t width = 540; // window size in screen coordinates
    int32_t height = 960;
    int32_t targetFrameRate = 60;
    std::string title = "twinplay";
};

// No window could be opened: no display, or the video driver refused.
class NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DesktopRunOptions {
    // Stop after this many frames; none: until the window closes or the game quits.
    std::optional<int64_t> frames;
    // Frames of exactly 1/60 s, unpaced, for runs nobody watches (offscreen).
    bool fixedFrames = false;
    // Called after each frame, before it is shown (the frame is still in the back buffer),
    // with the count of frames run; false stops the run.
    std::function<bool(Engine& engine, int64_t frame)> afterFrame;
};

// What a frame takes from the window's events: all of them (a player plays), or only the
// window's closing (a script plays, and the mouse and focus must not change its run).
enum class EventUse { Play, CloseOnly };

// The desktop: an SDL window (resizable, high-DPI aware) with an OpenGL 3.3 core context, the
// audio device, and the loop that plays the application in it. SDL's events reach the running
// engine: pointer and keys as input, the size of the game's portrait area of the drawable
// (portrait_area.h; a window of another shape shows bars), closing the window as quit. Focus
// loss is application pause and stops the game's frames until focus comes back, then resume.
class DesktopFrontEnd {
public:
    // Throws NoDisplayError when SDL video cannot start or no window opens.
    explicit DesktopFrontEnd(const DesktopOptions& options = {});
    ~DesktopFrontEnd();
    DesktopFrontEnd(const DesktopFrontEnd&) = delete;
    DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

    SDL_Window* window() const { return window_; }
    GlContext& gl() { return *gl_; }
    WindowMetrics metrics() const;
    // SDL's video driver ("x11", "wayland", "offscreen"...).
    std::string videoDriver() const;

    // What a run installs on its engine: the renderer and a mixer output of its own.
    void installOn(Engine& engine);
    std::unique_ptr<AudioOutput> makeAudioOutput();

    // Takes SDL's pending events to the engine; false once the window was closed.
    bool pumpEvents(Engine& engine, EventUse use = EventUse::Play);
    // One frame: events, then engine.runFrame(dt) (the last frame shown again instead while
    // focus is away), then swap; false (and no frame) once the window was closed.
    bool step(Engine& engine, float dt, EventUse use = EventUse::Play);
    bool backgrounded() const { return paused_; }
    // Plays the application (started if it is not) until the window closes, the game quits or
    // options.frames ran; then quits it. Returns the frames run.
    int64_t run(Application& app, const DesktopRunOptions& options = {});

private:
    void windowEvent(const SDL_Event& event, Engine& engine, bool& open, EventUse use);
    static void showLastFrame(Engine& engine);

    DesktopOptions options_;
    bool ownsVideo_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<GlContext> gl_;
    std::shared_ptr<SdlMixerDevice> audio_;
    SdlInputTranslator input_;
    const Engine* inputEngine_ = nullptr;
    bool paused_ = false;
};

} // namespace tp
