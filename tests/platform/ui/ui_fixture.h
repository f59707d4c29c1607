// The UI tests' world: an engine with the UI installed, and a canvas tree built in code.
#pragma once

#include <platform/content/content_library.h>
#include <platform/core/engine.h>
#include <platform/prefs/preference_store.h>
#include <platform/ui/ui.h>

#include <gtest/gtest.h>
#include <tests/support/empty_scenes.h>
#include <tests/support/temp_content_folder.h>

#include <memory>
#include <string>
#include <vector>

namespace tp::ui_tests {

// An engine with the UI installed and helpers to build a canvas tree in code.
class UiTest : public testing::Test {
protected:
    UiTest() {
        registerUi();
        installUi(engine);
    }

    // The step is a fixed 1/60 second, so results don't depend on how fast the machine runs.
    // Changes to layout and queued pointer events are meant to be followed by at least one call.
    void frames(int32_t count = 1) {
        for (int32_t i = 0; i < count; ++i)
            engine.runFrame(1.0f / 60);
    }
    // Sizes are in pixels. Tests that don't call this work out their points for 1080 x 1920, with
    // the centre at (540, 960).
    void screen(int32_t width, int32_t height) { engine.input().setScreenSize(width, height); }

    Canvas& canvas(const char* name = "Canvas", int32_t sortingOrder = 0) {
        GameObject& object = engine.createObject(name);
        object.addComponent<RectTransform>();
        Canvas& c = object.addComponent<Canvas>();
        c.setSortingOrder(sortingOrder);
        return c;
    }
    // A child element; anchors and pivot at the centre unless changed.
    RectTransform& element(GameObject& parent, const char* name, Vec2 position = {0, 0},
                           Vec2 size = {100, 100}) {
        GameObject& object = engine.createObject(name, &parent);
        RectTransform& rect = object.addComponent<RectTransform>();
        rect.setAnchoredPosition(position);
        rect.setSizeDelta(size);
        return rect;
    }
    RectTransform& stretched(GameObject& parent, const char* name) {
        RectTransform& rect = element(parent, name);
        rect.setAnchorMin({0, 0});
        rect.setAnchorMax({1, 1});
        // The size delta is added to the span between the anchors. The 100 x 100 set by element()
        // would overhang the parent by 50 on each side, so it has to be zeroed.
        rect.setSizeDelta({0, 0});
        return rect;
    }
    Button& button(GameObject& parent, const char* name, Vec2 position = {0, 0},
                   Vec2 size = {200, 100}) {
        GameObject& object = element(parent, name, position, size).gameObject();
        object.addComponent<Image>();
        Button& b = object.addComponent<Button>();
        // The handler keeps the bare name pointer, not a copy, so the name must live as long as
        // the button; string literals do.
        b.clicked.subscribe([this, name] { clicks.push_back(name); });
        return b;
    }

    // Presses and releases at a point, one frame each.
    void tap(Vec2 at) {
        engine.input().queuePointer(PointerAction::Down, at);
        frames();
        engine.input().queuePointer(PointerAction::Up, at);
        frames();
    }
    // The object needs a place on the screen, so run a frame after building it. A failed assertion
    // leaves only this helper, and the calling test goes on without the tap.
    void click(const GameObject& object) {
        auto at = engine.screenPointOf(object);
        ASSERT_TRUE(at) << object.path() << " is not on screen";
        tap(*at);
    }
    void drag(Vec2 from, Vec2 to, int32_t steps = 5) {
        engine.input().queuePointer(PointerAction::Down, from);
        frames();
        // The moves are evenly spaced and the last lands on the end point: five steps from y 1000
        // to 1200 go through 1040, 1080, 1120 and 1160. The cast keeps i / steps from being cut to
        // 0 by integer division.
        for (int32_t i = 1; i <= steps; ++i) {
            engine.input().queuePointer(PointerAction::Move,
                                        from + (to - from) * (static_cast<float>(i) / steps));
            frames();
        }
        engine.input().queuePointer(PointerAction::Up, to);
        frames();
    }

    // The engine is built from the preferences and scenes, so both are declared before it; members
    // are destroyed in reverse order, which also lets them outlive it.
    PreferenceStore prefs = PreferenceStore::inMemory();
    test_support::EmptyScenes scenes;
    Engine engine{prefs, &scenes};
    std::vector<std::string> clicks;
};

using ContentFolder = test_support::TempContentFolder;

} // namespace tp::ui_tests
