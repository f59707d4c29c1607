// The desktop front end under test: its window, capture, clicks, focus, shape and closing.
#include <platform/camera/camera.h>
#include <platform/core/engine.h>
#include <platform/desktop/desktop_front_end.h>
#include <platform/prefs/preference_store.h>
#include <platform/render/gl_context.h>
#include <platform/services/screen_capture.h>
#include <platform/ui/ui.h>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <tests/support/empty_scenes.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace tp {
namespace {

// Keeps every call in order, so a repeated pause shows up as an extra entry.
class PauseProbe final : public Component {
public:
    std::vector<bool> pauses;
    void onApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// A real front end on SDL's offscreen driver, fed events as SDL would deliver them.
class FrontEndTest : public testing::Test {
protected:
    // SDL reads the driver names when it starts up, so they are set before the front end exists.
    // One front end and its window serve all the tests here, while each test has its own engine.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        frontEnd_ = std::make_unique<DesktopFrontEnd>();
    }
    // Ends the front end with the suite rather than among the static objects destroyed at program
    // exit.
    static void TearDownTestSuite() { frontEnd_.reset(); }

    FrontEndTest() {
        registerUi();
        installUi(engine);
        frontEnd().installOn(engine);
        // The SDL queue outlives a test. Without the flush, a click or focus change left over from
        // the last one would reach this test's engine.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    static DesktopFrontEnd& frontEnd() { return *frontEnd_; }
    // A canvas button at this place of the reference screen that counts its clicks.
    GameObject& addButton(Vec2 position, Vec2 size, int32_t& clicks) {
        GameObject& root = engine.createObject("Canvas");
        root.addComponent<RectTransform>();
        root.addComponent<Canvas>();
        GameObject& button = engine.createObject("Play", &root);
        RectTransform& rect = button.addComponent<RectTransform>();
        rect.setAnchoredPosition(position);
        rect.setSizeDelta(size);
        button.addComponent<Image>();
        // The handler refers to the caller's counter, which must therefore exist for as long as
        // clicks can arrive.
        button.addComponent<Button>().clicked.subscribe([&clicks] { ++clicks; });
        return button;
    }
    // Passes on whether play goes on: true for a normal step, with or without focus, and false
    // once the window is closed.
    bool frame() { return frontEnd().step(engine, 1.0f / 60); }

    // Only queues the event; the front end picks it up in the next frame().
    void pushMouse(Uint32 type, Vec2 window) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = SDL_GetWindowID(frontEnd().window());
        event.button.which = 0;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        // Fractions are cut off, 170.5 becoming 170, so targets should be larger than a pixel or
        // two.
        event.button.x = static_cast<Sint32>(window.x);
        event.button.y = static_cast<Sint32>(window.y);
        // SDL returns 1 only when the event was queued; 0 means that a filter dropped it. A
        // failure here leaves this helper but not the test that called it.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void pushWindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(frontEnd().window());
        event.window.event = what;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // Window coordinates (origin top left) of a point in drawable pixels (origin bottom left).
    Vec2 toWindow(Vec2 pixels) const {
        // In a 540 x 960 window with a 1080 x 1920 drawable, the pixel (200, 1800) becomes (100,
        // 60): both axes are halved, after y is counted from the top. Bars are not taken into
        // account, so this fits only a window that the game fills.
        const WindowMetrics m = frontEnd().metrics();
        const float sx = static_cast<float>(m.windowWidth) / static_cast<float>(m.drawableWidth);
        const float sy = static_cast<float>(m.windowHeight) / static_cast<float>(m.drawableHeight);
        return {pixels.x * sx, (static_cast<float>(m.drawableHeight) - pixels.y) * sy};
    }

    PreferenceStore prefs = PreferenceStore::inMemory();
    test_support::EmptyScenes scenes;
    Engine engine{prefs, &scenes};

private:
    static inline std::unique_ptr<DesktopFrontEnd> frontEnd_;
};

TEST_F(FrontEndTest, OpensTheDefaultWindowAndTellsTheEngineItsSize) {
    const WindowMetrics m = frontEnd().metrics();
    EXPECT_EQ(m.windowWidth, 540);
    EXPECT_EQ(m.windowHeight, 960);
    EXPECT_STREQ(SDL_GetWindowTitle(frontEnd().window()), "twinplay");
    EXPECT_TRUE(SDL_GetWindowFlags(frontEnd().window()) & SDL_WINDOW_RESIZABLE);
    // The engine is checked after a step. At 9:16 there are no bars, so its screen is the whole
    // drawable.
    ASSERT_TRUE(frame());
    EXPECT_EQ(engine.input().screenWidth(), m.drawableWidth);
    EXPECT_EQ(engine.input().screenHeight(), m.drawableHeight);
}

// The share flow's capture reads the frame the window drew, at the drawable's size.
TEST_F(FrontEndTest, TheScreenCaptureReadsTheDrawnFrame) {
    auto& camera = engine.createObject("Camera").addComponent<Camera>();
    // Nothing else is in the scene, so the background colour alone decides what every pixel should
    // be.
    camera.backgroundColor = {1, 0, 0, 1};
    // The capture reads a frame that has been drawn, so one must come first.
    ASSERT_TRUE(frame());
    const WindowMetrics m = frontEnd().metrics();
    const RgbImage image = captureScreen(engine);
    ASSERT_EQ(image.width, m.drawableWidth);
    ASSERT_EQ(image.height, m.drawableHeight);
    // Three bytes a pixel with no padding between rows: 540 x 960 gives 1,555,200 bytes.
    ASSERT_EQ(image.pixels.size(), static_cast<size_t>(m.drawableWidth * m.drawableHeight * 3));
    EXPECT_EQ((std::vector<uint8_t>(image.pixels.begin(), image.pixels.begin() + 3)),
              (std::vector<uint8_t>{255, 0, 0}));
}

TEST_F(FrontEndTest, AClickThroughSdlReachesTheCanvasButton) {
    // Off the centre and high up, so a missed flip of y misses the button.
    int32_t clicks = 0;
    GameObject& play = addButton({-200, 600}, {300, 150}, clicks);
    ASSERT_TRUE(frame());

    const auto at = engine.screenPointOf(play);
    ASSERT_TRUE(at);
    const Vec2 window = toWindow(*at);
    pushMouse(SDL_MOUSEBUTTONDOWN, window);
    ASSERT_TRUE(frame());
    // A press alone is not a click; the count moves only with the release.
    EXPECT_EQ(clicks, 0);
    pushMouse(SDL_MOUSEBUTTONUP, window);
    ASSERT_TRUE(frame());
    EXPECT_EQ(clicks, 1);

    // The same click mirrored top to bottom misses.
    const Vec2 mirrored{window.x, static_cast<float>(frontEnd().metrics().windowHeight) - window.y};
    // A window y of 100 becomes 860 in a height of 960. The count must stay at 1, or the first hit
    // could have come from a button reachable at either height.
    pushMouse(SDL_MOUSEBUTTONDOWN, mirrored);
    ASSERT_TRUE(frame());
    pushMouse(SDL_MOUSEBUTTONUP, mirrored);
    ASSERT_TRUE(frame());
    EXPECT_EQ(clicks, 1);
}

TEST_F(FrontEndTest, FocusLossAndGainArePauseAndResume) {
    PauseProbe& probe = engine.createObject("Probe").addComponent<PauseProbe>();
    ASSERT_TRUE(frame());
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); // told twice, paused once
    ASSERT_TRUE(frame());
    // A second true here would mean that the game was told to pause twice.
    EXPECT_EQ(probe.pauses, std::vector<bool>{true});
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(frame());
    EXPECT_EQ(probe.pauses, (std::vector<bool>{true, false}));
}

TEST_F(FrontEndTest, WithoutFocusTheGamesTimeStandsStill) {
    ASSERT_TRUE(frame());
    // A copy, so the later frames cannot change the values compared against.
    const TimeState before = engine.time();
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // The steps still return true: losing focus holds the game but does not end the play.
    for (int32_t i = 0; i < 5; ++i)
        ASSERT_TRUE(frame());
    EXPECT_EQ(engine.time().frameCount, before.frameCount);
    EXPECT_EQ(engine.time().time, before.time);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(frame());
    // Exactly one frame and one step of time are added. The five steps without focus are not made
    // up afterwards.
    EXPECT_EQ(engine.time().frameCount, before.frameCount + 1);
    EXPECT_FLOAT_EQ(engine.time().time, before.time + 1.0f / 60);
}

// A window of another shape than 9:16 shows the game at 9:16 in its middle, bars around it,
// and a click lands where the game's picture is.
TEST_F(FrontEndTest, AWindowOfAnotherShapeKeepsThePortraitPicture) {
    struct Case {
        int32_t width, height, gameWidth, gameHeight;
    };
    int32_t clicks = 0;
    GameObject& play = addButton({-300, 700}, {200, 150}, clicks);

    // In 1000 x 960 the height sets the size: 960 x 9 / 16 is 540 wide, with bars of 230 at the
    // sides. In 540 x 1200 the width does: 540 x 16 / 9 is 960 high, with bars of 120 above and
    // below.
    for (const Case c : {Case{1000, 960, 540, 960}, Case{540, 1200, 540, 960}}) {
        SDL_SetWindowSize(frontEnd().window(), c.width, c.height);
        ASSERT_TRUE(frame());
        const WindowMetrics m = frontEnd().metrics();
        ASSERT_EQ(m.drawableWidth, c.width) << "the offscreen driver is not high-DPI";
        // The engine is told the size of the picture, not of the window, so the game's layout
        // knows nothing of the bars.
        EXPECT_EQ(engine.input().screenWidth(), c.gameWidth);
        EXPECT_EQ(engine.input().screenHeight(), c.gameHeight);
        EXPECT_EQ(m.gameX, (c.width - c.gameWidth) / 2);
        EXPECT_EQ(m.gameY, (c.height - c.gameHeight) / 2);

        const auto at = engine.screenPointOf(play);
        ASSERT_TRUE(at);
        // The point is relative to the picture's lower left corner, so the bars are added before y
        // is turned over. In the tall window a y of 900 becomes 1200 - 120 - 900 = 180. No scaling
        // is needed, as window and drawable were just found equal.
        const Vec2 window{at->x + static_cast<float>(m.gameX),
                          static_cast<float>(m.drawableHeight - m.gameY) - at->y};
        // The counter runs on through both cases, so each one checks its own increase.
        const int32_t before = clicks;
        pushMouse(SDL_MOUSEBUTTONDOWN, window);
        ASSERT_TRUE(frame());
        pushMouse(SDL_MOUSEBUTTONUP, window);
        ASSERT_TRUE(frame());
        EXPECT_EQ(clicks, before + 1) << c.width << " x " << c.height;
    }
    // The window is shared with the other tests, which expect the default shape.
    SDL_SetWindowSize(frontEnd().window(), 540, 960);
}

TEST_F(FrontEndTest, ClosingTheWindowEndsThePlay) {
    // Shows that the play was running, so the false below comes from the close event.
    ASSERT_TRUE(frame());
    const uint64_t before = engine.time().frameCount;
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(frame());
    EXPECT_EQ(engine.time().frameCount, before) << "no frame after the close";
}

} // namespace
} // namespace tp
