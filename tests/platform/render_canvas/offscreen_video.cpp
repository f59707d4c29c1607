// SDL video on its offscreen driver for the canvas painting tests, so none needs a display.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// SDL video on the offscreen driver, started before any test so none needs a display, with
// the GL driver held to the end: Mesa stays loaded when LeakSanitizer looks at exit, so its
// suppressions (tests/lsan.supp names Mesa's libraries) can match.
class OffscreenVideo final : public testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(SDL_GL_LoadLibrary(nullptr), 0) << SDL_GetError();
    }
};

[[maybe_unused]] const testing::Environment* const offscreenVideo =
    testing::AddGlobalTestEnvironment(new OffscreenVideo);

} // namespace
