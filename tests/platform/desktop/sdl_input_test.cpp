// SDL input translation under test: the mouse as touch zero, finger ids and key names.
#include <platform/core/input_state.h>
#include <platform/core/key_names.h>
#include <platform/desktop/sdl_input.h>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tp {
namespace {

// Feeds hand-made SDL events through the translator into an InputState and checks what the next
// frame reports. The free functions fill only the parts of an event that a test cares about, and
// the fixture's feed turns one batch of them into one frame. Translator and input state live as
// long as the fixture, so a button or finger pressed in one feed is still down in the next, and
// the order of the feeds within a test matters.
SDL_Event mouseButton(Uint32 type, int32_t x, int32_t y, Uint32 which = 0,
                      Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int32_t x, int32_t y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// The default device is an ordinary touch device; passing SDL_MOUSE_TOUCHID instead marks the
// finger as one SDL made up from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

// A high-DPI window: 540 x 960 in screen coordinates over 1080 x 1920 pixels.
class SdlInputTest : public testing::Test {
protected:
    std::vector<Touch> feed(const std::vector<SDL_Event>& events) {
        for (const auto& e : events)
            translator.translate(e, metrics, input);
        // The frame begins once, after the whole batch is translated, so all its events show up
        // together as this frame's touches and key changes.
        input.beginFrame();
        return input.touches();
    }

    WindowMetrics metrics{540, 960, 1080, 1920};
    SdlInputTranslator translator;
    InputState input;
};

TEST_F(SdlInputTest, MouseIsTouchZeroInDrawablePixelsFromTheBottom) {
    auto touches = feed({mouseButton(SDL_MOUSEBUTTONDOWN, 100, 60)});
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].fingerId, 0);
    // Both axes scale by 2, so (100, 60) becomes (200, 120) pixels; y is then counted from the
    // bottom: 1920 - 120 = 1800.
    EXPECT_EQ(touches[0].position, Vec2(200, 1800));
    EXPECT_TRUE(input.pointerWentDown());

    // This counts as a move only because the button pressed in the previous feed is still held.
    touches = feed({mouseMotion(110, 70)});
    EXPECT_EQ(touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(touches[0].position, Vec2(220, 1780));

    feed({mouseButton(SDL_MOUSEBUTTONUP, 110, 70)});
    EXPECT_TRUE(input.pointerWentUp());
    // Moves with no button held are no touch.
    EXPECT_TRUE(feed({mouseMotion(5, 5)}).empty());
}

TEST_F(SdlInputTest, MadeUpEventsOfTheOtherKindAreSkipped) {
    struct Case {
        const char* name;
        SDL_Event event;
    };
    const std::vector<Case> cases = {
        {"mouse from touch", mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID)},
        {"touch from mouse", finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
        {"right button", mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT)},
    };
    // The cases share one translator, so a touch left behind by one would also fail those after
    // it.
    for (const auto& c : cases)
        EXPECT_TRUE(feed({c.event}).empty()) << c.name;
}

TEST_F(SdlInputTest, FingersGetTheLowestFreeIds) {
    auto touches = feed(
        {finger(SDL_FINGERDOWN, 1001, 0.25f, 0.25f), finger(SDL_FINGERDOWN, 1002, 0.5f, 0.5f)});
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 0);
    // Finger coordinates are fractions of the window measured from the top left: 0.25 * 1080 =
    // 270, and 1920 - 0.25 * 1920 = 1440.
    EXPECT_EQ(touches[0].position, Vec2(270, 1440));
    EXPECT_EQ(touches[1].fingerId, 1);

    // Lifting the first finger frees id 0, while the second finger stays down and keeps id 1.
    feed({finger(SDL_FINGERUP, 1001, 0.25f, 0.25f)});
    touches = feed({mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0), finger(SDL_FINGERDOWN, 1003, 0, 0)});
    // The mouse takes 0 again; the new finger the next free id.
    std::vector<int32_t> ids;
    for (const auto& t : touches)
        ids.push_back(t.fingerId);
    // The finger still held comes first in the list, then the two new touches in the order of
    // their events, so the ids are not sorted.
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 0, 2}));
}

TEST_F(SdlInputTest, KeysByEngineName) {
    struct Case {
        SDL_Keycode code;
        const char* name;
    };
    // Escape and the back key share one name, which is why the back key's events below can be
    // asked for as "escape".
    const std::vector<Case> cases = {
        {SDLK_ESCAPE, "escape"}, {SDLK_AC_BACK, "escape"}, {SDLK_c, "c"},
        {SDLK_SPACE, "space"},   {SDLK_UP, "up"},          {SDLK_LEFT, "left"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engineKeyName(c.code), c.name);
    // Every name a script may press is one the keyboard gives, and the keyboard gives no other.
    for (const std::string& name : knownKeyNames())
        EXPECT_EQ(engineKeyName(SDL_GetKeyFromName(name.c_str())), name);
    // A key the engine has no name for gives an empty string.
    EXPECT_EQ(engineKeyName(SDLK_LSHIFT), "");

    feed({key(SDL_KEYDOWN, SDLK_AC_BACK)});
    EXPECT_TRUE(input.backWentDown());
    feed({key(SDL_KEYDOWN, SDLK_AC_BACK, 1)}); // auto-repeat is no new press
    EXPECT_FALSE(input.backWentDown());
    // The repeat is ignored as a press but does not release the key either.
    EXPECT_TRUE(input.keyHeld("escape"));
    feed({key(SDL_KEYUP, SDLK_AC_BACK)});
    EXPECT_TRUE(input.keyWentUp("escape"));
}

} // namespace
} // namespace tp
