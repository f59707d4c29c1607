// The OpenGL context the renderers draw through: on a window of ours, or on a hidden one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace tp {

// An OpenGL 3.3 core context (through libepoxy) on an SDL window. The desktop front end makes
// one on its window; tests and the offscreen driver make a hidden window of their own
// (SDL_VIDEODRIVER=offscreen works without a display).
class GlContext {
public:
    // Sets the SDL GL attributes every window of ours needs; call before creating the window.
    static void requestCoreProfile();

    // Takes the window's context; throws std::runtime_error naming the SDL failure.
    explicit GlContext(SDL_Window* window);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    SDL_Window* window() const { return window_; }
    // Size of the drawable in pixels (high-DPI aware).
    int32_t drawableWidth() const;
    int32_t drawableHeight() const;
    void makeCurrent();
    void swap();
    int64_t swaps() const { return swaps_; }
    // How many swaps ago the back buffer was last drawn into, as the driver tells: 1 on a pbuffer
    // (the offscreen driver's, which a swap leaves as it is), else what EGL_EXT_buffer_age
    // gives; 0 when unknown (contents undefined).
    int32_t backBufferAge() const;
    std::string description() const; // "GL version | renderer"

private:
    enum class BufferAge { Unknown, Pbuffer, EglQuery };
    static BufferAge bufferAgeSource();

    SDL_Window* window_;
    void* context_;
    BufferAge bufferAge_ = BufferAge::Unknown;
    int64_t swaps_ = 0;
};

// A hidden window with its own context, for tests and offscreen runs. Initialises SDL video
// if needed and shuts it down again when it made it.
class OffscreenGl {
public:
    OffscreenGl(int32_t width, int32_t height);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    GlContext& context() { return *context_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

private:
    bool ownsVideo_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<GlContext> context_;
    int32_t width_, height_;
};

} // namespace tp
