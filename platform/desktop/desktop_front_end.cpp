// The desktop's window, context and audio device, and the loop that plays a run in them.
#include <platform/core/application.h>
#include <platform/core/engine.h>
#include <platform/desktop/desktop_front_end.h>
#include <platform/desktop/desktop_renderer.h>
#include <platform/desktop/frame_pacer.h>
#include <platform/desktop/portrait_area.h>
#include <platform/desktop/quiet_stderr.h>
#include <platform/desktop/sdl_mixer_audio.h>
#include <platform/render/gl_context.h>
#include <platform/render/scene_renderer.h>
#include <platform/services/application_quit.h>
#include <platform/services/target_frame_rate.h>

#include <SDL2/SDL.h>

#include <algorithm>

namespace tp {

namespace {

// How long a backgrounded window sleeps between looks at its events.
constexpr int32_t kBackgroundWaitMs = 100;

} // namespace

// Starts video, window, context and audio in that order. When the window or the context fails, the
// earlier steps are undone by hand, because the destructor does not run for an object whose
// constructor threw.
DesktopFrontEnd::DesktopFrontEnd(const DesktopOptions& options) : options_(options) {
    // If video is already running, ownsVideo_ stays false and this object never shuts it down.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        int started = 0;
        {
            const QuietStderr quiet;
            started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        }
        if (started != 0)
            throw NoDisplayError(std::string("SDL video does not start: ") + SDL_GetError());
        ownsVideo_ = true;
    }
    // SDL applies the context attributes when it creates the window, so they have to be requested
    // first.
    GlContext::requestCoreProfile();
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options_.width, options_.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                   SDL_WINDOW_SHOWN);
    if (!window_) {
        // Copied before the shutdown below, which could replace SDL's error text.
        const std::string error = SDL_GetError();
        if (ownsVideo_)
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw NoDisplayError("no window opens: " + error);
    }
    try {
        // A context failure is turned into NoDisplayError, so callers have a single type to catch
        // for all display trouble.
        gl_ = std::make_unique<GlContext>(window_);
    } catch (const std::runtime_error& e) {
        SDL_DestroyWindow(window_);
        if (ownsVideo_)
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw NoDisplayError(e.what());
    }
    // Vsync where the driver has it; the pacer sleeps where it does not.
    SDL_GL_SetSwapInterval(1);
    audio_ = std::make_shared<SdlMixerDevice>();
}

// The context must go before its window. Left to the members' own destruction, it would go after
// this body, when the window no longer exists.
DesktopFrontEnd::~DesktopFrontEnd() {
    audio_.reset();
    gl_.reset();
    SDL_DestroyWindow(window_);
    if (ownsVideo_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Window size is in screen coordinates and drawable size in pixels, so on a high-DPI screen a
// width of 540 may come with a drawable width of 1080. Each is raised to at least 1, so
// portraitArea() never gets an empty drawable.
WindowMetrics DesktopFrontEnd::metrics() const {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    WindowMetrics metrics{std::max(w, 1), std::max(h, 1), std::max(dw, 1), std::max(dh, 1)};
    const PixelRect area = portraitArea(metrics.drawableWidth, metrics.drawableHeight);
    metrics.gameX = area.x;
    metrics.gameY = area.y;
    return metrics;
}

// SDL gives null when no driver is running, and a std::string must not be built from null.
std::string DesktopFrontEnd::videoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

void DesktopFrontEnd::installOn(Engine& engine) {
    installDesktopRenderer(engine, *gl_);
}

std::unique_ptr<AudioOutput> DesktopFrontEnd::makeAudioOutput() {
    return std::make_unique<SdlMixerAudioOutput>(audio_);
}

void DesktopFrontEnd::windowEvent(const SDL_Event& event, Engine& engine, bool& open,
                                  EventUse use) {
    if (event.window.windowID != SDL_GetWindowID(window_))
        return;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED: {
        if (use != EventUse::Play)
            break;
        const bool pause = event.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
        // Only a change is passed on, so a repeated focus event does not pause or resume the
        // engine twice.
        if (pause != paused_) {
            paused_ = pause;
            engine.applicationPause(pause);
        }
        break;
    }
    case SDL_WINDOWEVENT_CLOSE:
        open = false;
        break;
    default:
        break;
    }
}

// Empties the whole queue even after a close was seen. With CloseOnly, input and focus events are
// taken off the queue and dropped.
bool DesktopFrontEnd::pumpEvents(Engine& engine, EventUse use) {
    if (inputEngine_ != &engine) {
        // A new run starts with nothing held and not paused.
        input_.reset();
        paused_ = false;
        inputEngine_ = &engine;
    }
    // Read once, so all events of this call are mapped with the same sizes; a resize among them
    // counts from the next call.
    const WindowMetrics window = metrics();
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            open = false;
        else if (event.type == SDL_WINDOWEVENT)
            windowEvent(event, engine, open, use);
        else if (use == EventUse::Play)
            input_.translate(event, window, engine.input());
    }
    // Every frame, so resizes and new runs see the game's size at once.
    const PixelRect area = portraitArea(window.drawableWidth, window.drawableHeight);
    engine.input().setScreenSize(area.width, area.height);
    if (auto* renderer = engine.system<SceneRenderer>())
        renderer->setGameArea(area);
    return open;
}

void DesktopFrontEnd::showLastFrame(Engine& engine) {
    if (auto* renderer = engine.system<SceneRenderer>())
        renderer->presentLastFrame();
}

// Neither sleeps nor measures time: the caller chooses dt, and only the swap may wait.
bool DesktopFrontEnd::step(Engine& engine, float dt, EventUse use) {
    if (!pumpEvents(engine, use))
        return false;
    if (paused_)
        showLastFrame(engine);
    else
        engine.runFrame(dt);
    gl_->swap();
    return true;
}

// The loop runs events, frame, afterFrame, swap and pacing in that order. Passes spent paused do
// not count as frames, so a limit of 100 means 100 frames really run.
int64_t DesktopFrontEnd::run(Application& app, const DesktopRunOptions& options) {
    if (!app.running())
        app.start();
    FramePacer pacer(options_.targetFrameRate);
    // No frame has been measured yet, so the first one gets the target length, for example 1/60 s
    // at a rate of 60.
    float dt = options.fixedFrames ? 1.0f / 60 : pacer.targetFrameTime();
    int64_t frames = 0;
    while (app.running() && (!options.frames || frames < *options.frames)) {
        Engine& engine = app.engine();
        if (!pumpEvents(engine))
            break;
        if (paused_) {
            // In the background the game's time stands still, as a phone stops a game it hid.
            showLastFrame(engine);
            gl_->swap();
            // With a null event the wait leaves what arrived in the queue for the next
            // pumpEvents(), so returning focus ends the sleep early.
            SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
            // Without this the first frame after a pause would be measured from before it and
            // arrive as a step of kMaxFrameTime.
            pacer.restart();
            continue;
        }
        engine.runFrame(dt);
        ++frames;
        // The frame itself may have stopped the application, so this is checked before afterFrame
        // is handed the engine.
        if (!app.running())
            break;
        if (options.afterFrame && !options.afterFrame(engine, frames))
            break;
        if (ApplicationQuit::requested())
            break;
        gl_->swap();
        if (!options.fixedFrames) {
            // Set before endFrame(), so a new rate already decides how long this frame sleeps.
            pacer.setTargetFrameRate(TargetFrameRate::get());
            dt = pacer.endFrame();
        }
    }
    // Every way out of the loop ends here, including a closed window and an afterFrame that
    // returned false.
    app.quit();
    return frames;
}

} // namespace tp
