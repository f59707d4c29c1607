// The world button's clicks and tint, and swipes classified by direction.
#include "utilities_fixture.h"

#include <framework/utilities/button_sprite.h>
#include <framework/utilities/swipe_gesture.h>
#include <platform/camera/camera.h>
#include <platform/core/component_registry.h>
#include <platform/physics/collider.h>
#include <platform/physics/physics_system.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace framework::utilities_tests {
namespace {

using tp::Color;
using tp::PointerAction;
using tp::Vec2;
using tp::Vec3;

// Stands in for a game's click handler and counts its calls.
class ClickCounter : public tp::Component {
public:
    int32_t clicks = 0;
    void Clicked() { ++clicks; }
    // Publishes the method under a string name, which the button's onClick entry uses to find it.
    static void describe(tp::TypeDecl<ClickCounter>& d) {
        d.method("Clicked", &ClickCounter::Clicked);
    }
};

// An orthographic main camera at the origin looking along +z (1 unit = 192 pixels) and a 2 x 2
// box button 10 units ahead, facing the same way.
class ButtonSpriteTest : public UtilitiesTest {
protected:
    static constexpr float kFrame = 1.0f / 64;
    static constexpr Vec2 kOnBox{540, 960};
    // The box reaches 1 unit, 192 pixels, to each side of the centre, so 400 pixels lies well
    // outside it.
    static constexpr Vec2 kOffBox{540 + 400, 960};

    ButtonSprite* button = nullptr;
    FakeSprite* sprite = nullptr;
    ClickCounter* counter = nullptr;

    ButtonSpriteTest() {
        tp::registerPhysics();
        tp::installPhysics(engine);
        tp::ComponentRegistry::instance().add<ClickCounter>("ClickCounter");

        tp::GameObject& cameraObject = engine.createObject("Main Camera");
        cameraObject.setTag("MainCamera");
        auto& camera = cameraObject.addComponent<tp::Camera>();
        // Without perspective the box has the same size on screen at any distance, which keeps the
        // pixel sums above simple.
        camera.projection = tp::Projection::Orthographic;

        tp::GameObject& object = engine.createObject("Play");
        object.transform().setPosition({0, 0, 10});
        auto& box = object.addComponent<tp::BoxCollider>();
        box.size = {2, 2, 1};
        // The sprite sits on a child and not on the button's own object, so the tint has to go
        // through targetGraphic.
        tp::GameObject& graphic = engine.createObject("Graphic", &object);
        sprite = &graphic.addComponent<FakeSprite>();
        counter = &engine.createObject("Hub").addComponent<ClickCounter>();

        button = &object.addComponent<ButtonSprite>();
        button->targetGraphic = &graphic;
        button->boxCollider = &box;
        button->normalColor = {1, 1, 1, 1};
        button->hoverColor = {0, 0, 0, 1};
        // Four frames make each step frame / duration = 1/4 of the remaining gap, a fraction that
        // floats hold exactly.
        button->fadeDuration = 4 * kFrame; // a quarter of the way each frame
        button->onClick.push_back({&counter->gameObject(), "Clicked", {}});
        // Runs one frame before any pointer event. The tint may already move in it, so the tests
        // that check colour set their own starting value.
        engine.runFrame(kFrame);
    }

    // Queues one event and runs the frame that handles it, so the caller can check the state right
    // after each event.
    void pointer(PointerAction action, Vec2 at) {
        engine.input().queuePointer(action, at);
        engine.runFrame(kFrame);
    }
};

TEST_F(ButtonSpriteTest, ClicksOnAReleaseOverTheBox) {
    struct Case {
        std::string name;
        Vec2 press, release;
        int32_t clicks;
    };
    // The third case shows the rule: the place of the release decides, and the press need not have
    // been on the box.
    const std::vector<Case> cases = {
        {"press and release on the box", kOnBox, kOnBox, 1},
        {"released elsewhere", kOnBox, kOffBox, 0},
        {"pressed elsewhere, released on the box", kOffBox, kOnBox, 1},
        {"neither on the box", kOffBox, kOffBox, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        counter->clicks = 0;
        pointer(PointerAction::Down, c.press);
        pointer(PointerAction::Up, c.release);
        EXPECT_EQ(counter->clicks, c.clicks);
        EXPECT_FALSE(button->pressed());
    }
}

TEST_F(ButtonSpriteTest, TintEasesTowardHoverWhilePressedAndBackWhenThePointerLeaves) {
    sprite->color = {1, 1, 1, 1};
    pointer(PointerAction::Down, kOnBox);
    EXPECT_TRUE(button->pressed());
    // From 1 toward 0 by a quarter of the gap gives 0.75, and the next frame 0.75 x 0.75 = 0.5625.
    EXPECT_EQ(sprite->color.r, 0.75f);
    pointer(PointerAction::Move, kOnBox);
    EXPECT_EQ(sprite->color.r, 0.5625f);

    // Leaving the box drops the press; that frame still eases toward the hover colour.
    pointer(PointerAction::Move, kOffBox);
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(sprite->color.r, 0.421875f);
    engine.runFrame(kFrame);
    // Now toward normal: 0.421875 + (1 - 0.421875) / 4 = 0.56640625.
    EXPECT_EQ(sprite->color.r, 0.56640625f);
    pointer(PointerAction::Up, kOffBox);
    EXPECT_EQ(counter->clicks, 0);
    // Each frame leaves three quarters of the gap, so the colour nears 1 without a fixed end.
    // After 100 frames the rest is far below the tolerance.
    frames(100, kFrame);
    EXPECT_NEAR(sprite->color.r, 1.0f, 1e-6f);
}

TEST_F(ButtonSpriteTest, WithoutItsCameraAPressDoesNothing) {
    engine.destroy(engine.findWithTag("MainCamera"));
    sprite->color = {1, 1, 1, 1};
    pointer(PointerAction::Down, kOnBox);
    pointer(PointerAction::Up, kOnBox);
    EXPECT_EQ(counter->clicks, 0);
    // White is the normal colour, so any easing toward the black hover colour would show here.
    EXPECT_EQ(sprite->color, (Color{1, 1, 1, 1}));
}

class SwipeTest : public UtilitiesTest {
protected:
    static constexpr float kFrame = 1.0f / 64;
    std::vector<std::string> seen;
    std::vector<std::pair<Vec3, Vec3>> rotations;

    SwipeTest() {
        engine.createObject("Swipe").addComponent<SwipeGesture>();
        // The event is static and outlives the fixture, while this callback holds `this`. The
        // destructor has to clear it, or a later swipe would call into a destroyed test.
        SwipeGesture::OnSwipe.subscribe([this](const std::string& direction, Vec3 a, Vec3 b) {
            seen.push_back(direction);
            rotations.emplace_back(a, b);
        });
    }
    ~SwipeTest() override { SwipeGesture::OnSwipe.clear(); }

    // The release comes exactly `framesHeld` frames after the press, so the drag lasts framesHeld
    // / 64 s. The value must be at least 1. No move is queued between, so the two end points alone
    // describe the drag.
    void drag(Vec2 delta, int32_t framesHeld) {
        const Vec2 start{300, 800};
        engine.input().queuePointer(PointerAction::Down, start);
        engine.runFrame(kFrame);
        frames(framesHeld - 1, kFrame);
        engine.input().queuePointer(PointerAction::Up, start + delta);
        engine.runFrame(kFrame);
    }
};

// Angles run counterclockwise from the right with y pointing up, so 90 degrees is an upward swipe.
Vec2 atAngle(float degrees, float length) {
    const float r = degrees * std::numbers::pi_v<float> / 180;
    return {length * std::cos(r), length * std::sin(r)};
}

TEST_F(SwipeTest, ClassifiesFastLongDragsByDirection) {
    struct Case {
        std::string name;
        Vec2 delta;
        int32_t frames; // between press and release, of 1/64 s
        std::string expected;
    };
    // Length and speed are separate limits. The 15 px flick does 960 px/s and fails by its length
    // alone, and 500 px/s itself is still too slow. The angle cases take 1/16 s for 100 px, 1600
    // px/s, so only their direction matters. On the exact diagonal neither axis is longer and no
    // event comes.
    const std::vector<Case> cases = {
        {"100 px right in 1/8 s (800 px/s)", {100, 0}, 8, "right"},
        {"100 px right in 1/4 s (400 px/s)", {100, 0}, 16, ""},
        {"15 px flick", {15, 0}, 1, ""},
        {"30 degrees above right", atAngle(30, 100), 4, "right"},
        {"60 degrees above right", atAngle(60, 100), 4, "up"},
        {"150 degrees", atAngle(150, 100), 4, "left"},
        {"straight down", {0, -100}, 4, "down"},
        {"exact diagonal", {100, 100}, 4, ""},
        {"just over 500 px/s", {40, 0}, 5, "right"}, // 512 px/s
        {"exactly 500 px/s is too slow", {125, 0}, 16, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        drag(c.delta, c.frames);
        if (c.expected.empty())
            EXPECT_TRUE(seen.empty());
        else
            EXPECT_EQ(seen, std::vector<std::string>{c.expected});
    }
}

TEST_F(SwipeTest, EachDirectionCarriesItsRotations) {
    struct Case {
        Vec2 delta;
        std::string direction;
        Vec3 first, second;
    };
    // The two rotations are equal for left and right but differ for up and down, so a listener
    // must not swap them.
    const std::vector<Case> cases = {
        {{100, 0}, "right", {0, 0, -90}, {0, 0, -90}},
        {{-100, 0}, "left", {0, 0, 90}, {0, 0, 90}},
        {{0, 100}, "up", {90, 0, 0}, {0, 0, 0}},
        {{0, -100}, "down", {-90, 0, 0}, {0, 0, 180}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        seen.clear();
        rotations.clear();
        drag(c.delta, 2);
        // An assertion that ends the test, because the lines below index the first entry.
        ASSERT_EQ(seen, std::vector<std::string>{c.direction});
        EXPECT_EQ(rotations[0].first, c.first);
        EXPECT_EQ(rotations[0].second, c.second);
    }
}

TEST_F(SwipeTest, ADragInNoGameTimeCountsAsInfinitelyFast) {
    engine.setTimeScale(0);
    // 30 frames would normally be about 0.47 s and 213 px/s, too slow to count. With no game time
    // passing, the length is divided by zero seconds and the speed passes the limit.
    drag({100, 0}, 30);
    EXPECT_EQ(seen, std::vector<std::string>{"right"});
}

} // namespace
} // namespace framework::utilities_tests
