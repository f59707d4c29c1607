// Making the OpenGL core context on an SDL window, and the hidden window of offscreen runs.
#include <platform/render/gl_context.h>

#include <SDL2/SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <stdexcept>

namespace tp {

// Asked with the context current. SDL may run on GLX too, which tells nothing here.
GlContext::BufferAge GlContext::bufferAgeSource() {
    // Having the EGL library loaded does not mean SDL chose it, so a current EGL context is
    // checked for as well. Without one, the display and surface read below would have nothing to
    // refer to.
    if (!epoxy_has_egl() || eglGetCurrentContext() == EGL_NO_CONTEXT)
        return BufferAge::Unknown;
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    // Only a pbuffer answers this; a window leaves the value as it was.
    EGLint largest = -1;
    if (eglQuerySurface(display, surface, EGL_LARGEST_PBUFFER, &largest) && largest != -1)
        return BufferAge::Pbuffer;
    // Tested after the pbuffer case, so a pbuffer on a display that also has the extension still
    // takes the fixed age.
    if (epoxy_has_egl_extension(display, "EGL_EXT_buffer_age"))
        return BufferAge::EglQuery;
    return BufferAge::Unknown;
}

// SDL keeps these values and applies them when a window and its context are made, so setting them
// later leaves an existing window as it is. The depth and stencil sizes are minimums; the driver
// may give more.
void GlContext::requestCoreProfile() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

GlContext::GlContext(SDL_Window* window) : window_(window) {
    context_ = SDL_GL_CreateContext(window);
    if (!context_)
        throw std::runtime_error(std::string("cannot create an OpenGL 3.3 context: ") +
                                 SDL_GetError());
    // Must come before bufferAgeSource(), which reads the EGL context, display and surface that
    // are current.
    SDL_GL_MakeCurrent(window_, context_);
    bufferAge_ = bufferAgeSource();
}

// Deletes the context but not the window, which stays with whoever passed it in and has to outlive
// this object.
GlContext::~GlContext() {
    SDL_GL_DeleteContext(context_);
}

// Asked from SDL on each call rather than kept, so a resized window gives its new size at once.
int32_t GlContext::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int32_t GlContext::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void GlContext::makeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

void GlContext::swap() {
    SDL_GL_SwapWindow(window_);
    ++swaps_;
}

// The EGL path asks about whichever draw surface is current, so call makeCurrent() first if
// another context may be in use. An age of 2 means the buffer holds the frame before the last one
// shown, so the changes of two frames have to be redrawn. A failed query gives 0, the same as
// unknown, and the caller then has to redraw everything.
int32_t GlContext::backBufferAge() const {
    switch (bufferAge_) {
    case BufferAge::Pbuffer:
        return 1;
    case BufferAge::EglQuery: {
        EGLint age = 0;
        if (!eglQuerySurface(eglGetCurrentDisplay(), eglGetCurrentSurface(EGL_DRAW),
                             EGL_BUFFER_AGE_EXT, &age))
            return 0;
        return age;
    }
    case BufferAge::Unknown:
        break;
    }
    return 0;
}

std::string GlContext::description() const {
    auto text = [](GLenum name) {
        const auto* value = glGetString(name);
        // glGetString returns null on an error, and a std::string must not be built from null.
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
    };
    return text(GL_VERSION) + " | " + text(GL_RENDERER);
}

OffscreenGl::OffscreenGl(int32_t width, int32_t height) : width_(width), height_(height) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
        // Set once SDL has started the subsystem here, so the destructor leaves alone video that
        // was already running.
        ownsVideo_ = true;
    }
    GlContext::requestCoreProfile();
    window_ =
        SDL_CreateWindow("twinplay", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
        // Copied before the shutdown below, which may change SDL's error text.
        const std::string error = SDL_GetError();
        if (ownsVideo_)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open an offscreen window: " + error);
    }
    context_ = std::make_unique<GlContext>(window_);
}

OffscreenGl::~OffscreenGl() {
    // Reset by hand because members are destroyed after this body has run, which would delete the
    // context after its window and after SDL video had stopped.
    context_.reset();
    if (window_)
        SDL_DestroyWindow(window_);
    if (ownsVideo_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace tp
