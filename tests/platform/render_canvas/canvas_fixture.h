// The canvas painting tests' world: a UI engine, a hidden GL window and frames read by pixel.
#pragma once

#include <platform/content/content_library.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/prefs/preference_store.h>
#include <platform/render/canvas/canvas_renderer.h>
#include <platform/render/frame_target.h>
#include <platform/render/gl_context.h>
#include <platform/render/png_file.h>
#include <platform/ui/ui.h>

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <tests/support/temp_content_folder.h>

#include <filesystem>
#include <memory>
#include <string>

namespace tp::canvas_tests {

struct Rgb {
    int32_t r, g, b;
};

// A painted frame; pixels addressed with y up from the bottom row, as the canvas places them.
struct Frame {
    RgbaImage image;

    Rgb at(int32_t x, int32_t y) const {
        const size_t i =
            (static_cast<size_t>(image.height - 1 - y) * static_cast<size_t>(image.width) +
             static_cast<size_t>(x)) *
            4;
        return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
    }
    bool lit(int32_t x, int32_t y) const {
        const Rgb p = at(x, y);
        return p.r + p.g + p.b > 60;
    }
    // The smallest rectangle holding every lit pixel; empty (min > max) when none is.
    Rect litBounds() const {
        Rect box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (int32_t y = 0; y < image.height; ++y)
            for (int32_t x = 0; x < image.width; ++x)
                if (lit(x, y)) {
                    box.min = glm::min(box.min, Vec2(x, y));
                    box.max = glm::max(box.max, Vec2(x + 1, y + 1));
                }
        return box;
    }
};

// An engine with the UI installed, a hidden GL window (SDL runs on its offscreen driver, set
// up by offscreen_video.cpp before any test) of kSize pixels and a painter. Canvases
// made here keep one unit to one pixel, so rects read as pixel positions (origin bottom left,
// the canvas centre at kSize / 2).
class CanvasPaintTest : public testing::Test {
protected:
    static constexpr int32_t kSize = 200;

    CanvasPaintTest() {
        registerUi();
        installUi(engine);
        engine.input().setScreenSize(kSize, kSize);
    }

    Canvas& canvas(const char* name = "Canvas", int32_t sortingOrder = 0) {
        GameObject& object = engine.createObject(name);
        object.addComponent<RectTransform>();
        Canvas& c = object.addComponent<Canvas>();
        c.setScaleMode(ScaleMode::ConstantPixelSize);
        c.setSortingOrder(sortingOrder);
        return c;
    }
    // Placed by its lower-left corner in canvas pixels.
    RectTransform& element(GameObject& parent, const char* name, Vec2 lowerLeft, Vec2 size) {
        GameObject& object = engine.createObject(name, &parent);
        RectTransform& rect = object.addComponent<RectTransform>();
        rect.setAnchors({0, 0}, {0, 0});
        rect.setPivot({0, 0});
        rect.setAnchoredPosition(lowerLeft);
        rect.setSizeDelta(size);
        return rect;
    }
    RectTransform& element(Canvas& parent, const char* name, Vec2 lowerLeft, Vec2 size) {
        return element(parent.gameObject(), name, lowerLeft, size);
    }
    template <class Parent>
    Image& image(Parent& parent, const char* name, Vec2 lowerLeft, Vec2 size, Color color) {
        Image& i =
            element(parent, name, lowerLeft, size).gameObject().template addComponent<Image>();
        i.color = color;
        return i;
    }

    // Runs a frame (layout happens in its render phase), then paints over black.
    Frame paint() {
        engine.runFrame(1.0f / 60);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderer->paintScreenSpace(kSize, kSize);
        return {readFramebuffer(kSize, kSize)};
    }

    // Saves a frame where a failing test can be looked at.
    static void save(const Frame& frame, const std::string& name) {
        const auto folder = std::filesystem::temp_directory_path() / "twinplay-canvas-tests";
        std::filesystem::create_directories(folder);
        writePng(folder / (name + ".png"), frame.image);
    }

    static bool writeEmptyScene(const test_support::TempContentFolder& folder) {
        folder.writeScene("");
        return true;
    }

    // Sprites are written into it by the tests that need them; assets load on first use.
    test_support::TempContentFolder contentFolder;
    bool written_ = writeEmptyScene(contentFolder);
    ContentLibrary library{contentFolder.root()};
    PreferenceStore prefs = PreferenceStore::inMemory();
    Engine engine{prefs, &library};
    OffscreenGl gl{kSize, kSize};
    std::unique_ptr<CanvasRenderer> renderer = std::make_unique<CanvasRenderer>(engine);
};

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};

} // namespace tp::canvas_tests
