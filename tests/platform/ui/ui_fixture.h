#pragma once

#include <platform/content/content_library.h>
#include <platform/core/engine.h>
#include <platform/prefs/preference_store.h>
#include <platform/ui/ui.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace tp::ui_tests {

class NoScenes final : public SceneSource {
public:
    const std::vector<SceneEntry>& buildList() const override { return list_; }
    std::vector<std::unique_ptr<GameObject>> buildScene(int32_t) override { return {}; }
    const GameObject* findTemplate(std::string_view) override { return nullptr; }

private:
    std::vector<SceneEntry> list_{{"empty", "empty.json"}};
};

// An engine with the UI installed and helpers to build a canvas tree in code.
class UiTest : public testing::Test {
protected:
    UiTest() {
        registerUi();
        installUi(engine);
    }

    void frames(int32_t count = 1) {
        for (int32_t i = 0; i < count; ++i)
            engine.runFrame(1.0f / 60);
    }
    void screen(int32_t width, int32_t height) { engine.input().setScreenSize(width, height); }

    Canvas& canvas(const char* name = "Canvas", int32_t sortingOrder = 0) {
        GameObject& object = engine.createObject(name);
        object.addComponent<RectTransform>();
        Canvas& c = object.addComponent<Canvas>();
        c.sortingOrder = sortingOrder;
        return c;
    }
    // A child element; anchors and pivot at the centre unless changed.
    RectTransform& element(GameObject& parent, const char* name, Vec2 position = {0, 0},
                           Vec2 size = {100, 100}) {
        GameObject& object = engine.createObject(name, &parent);
        RectTransform& rect = object.addComponent<RectTransform>();
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return rect;
    }
    RectTransform& stretched(GameObject& parent, const char* name) {
        RectTransform& rect = element(parent, name);
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        return rect;
    }
    Button& button(GameObject& parent, const char* name, Vec2 position = {0, 0},
                   Vec2 size = {200, 100}) {
        GameObject& object = element(parent, name, position, size).gameObject();
        object.addComponent<Image>();
        Button& b = object.addComponent<Button>();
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
    void click(const GameObject& object) {
        auto at = engine.screenPointOf(object);
        ASSERT_TRUE(at) << object.path() << " is not on screen";
        tap(*at);
    }
    void drag(Vec2 from, Vec2 to, int32_t steps = 5) {
        engine.input().queuePointer(PointerAction::Down, from);
        frames();
        for (int32_t i = 1; i <= steps; ++i) {
            engine.input().queuePointer(PointerAction::Move,
                                        from + (to - from) * (static_cast<float>(i) / steps));
            frames();
        }
        engine.input().queuePointer(PointerAction::Up, to);
        frames();
    }

    PreferenceStore prefs = PreferenceStore::inMemory();
    NoScenes scenes;
    Engine engine{prefs, &scenes};
    std::vector<std::string> clicks;
};

// A content folder under the system temp folder with one scene, removed at the end.
class ContentFolder {
public:
    ContentFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tp-ui-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
        write("scenes.json", R"({"scenes": [{"name": "main", "file": "scenes/main.json"}]})");
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;
    ~ContentFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    void write(const std::string& relative, const std::string& text) const {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    void writeScene(const std::string& objects) const {
        write("scenes/main.json", R"({"objects": [)" + objects + "]}");
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

} // namespace tp::ui_tests
