// A canvas of 200 elements: one layout pass, and one press resolved to its element.

#include <platform/core/engine.h>
#include <platform/prefs/preference_store.h>
#include <platform/ui/ui.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// An engine fed by an empty scene source gets its canvas built in code by Screen, and both
// benchmarks start from a fresh Screen. Its constructor runs one frame, so a layout exists before
// anything is measured. One benchmark then repeats the layout pass; the other leaves the layout
// alone and repeats the hit test against it.
class NoScenes final : public tp::SceneSource {
public:
    const std::vector<tp::SceneEntry>& buildList() const override { return list_; }
    std::vector<std::unique_ptr<tp::GameObject>> buildScene(int32_t) override { return {}; }
    const tp::GameObject* findTemplate(std::string_view) override { return nullptr; }

private:
    std::vector<tp::SceneEntry> list_{{"empty", "empty.json"}};
};

// 20 panels of a grid, each with a button (image) holding a label, a badge and an icon:
// 20 panels + 20 * 9 children = 200 elements.
struct Screen {
    // The engine is given the store and the scene source, so both are declared before it and
    // outlive it.
    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();
    NoScenes scenes;
    tp::Engine engine{prefs, &scenes};

    Screen() {
        tp::registerUi();
        tp::installUi(engine);
        tp::GameObject& root = engine.createObject("Canvas");
        root.addComponent<tp::RectTransform>();
        root.addComponent<tp::Canvas>();
        auto& grid = root.addComponent<tp::GridLayoutGroup>();
        grid.setCellSize({250, 180});
        grid.setSpacing({10, 10});
        // Each panel adds three buttons, three labels and three icons: 20 + 60 + 120 = 200
        // elements, not counting the canvas root.
        for (int32_t p = 0; p < 20; ++p) {
            tp::GameObject& panel = element(root, "Panel" + std::to_string(p));
            panel.addComponent<tp::Image>();
            auto& row = panel.addComponent<tp::HorizontalLayoutGroup>();
            row.setSpacing(4);
            for (int32_t b = 0; b < 3; ++b) {
                tp::GameObject& button = element(panel, "Button" + std::to_string(b));
                // Three widths of 70 and two gaps of 4 take 218 of the cell's 250. The
                // RectTransform is there because element adds one to each object it makes.
                button.getComponent<tp::RectTransform>()->setSizeDelta({70, 160});
                button.addComponent<tp::Image>();
                button.addComponent<tp::Button>();
                element(button, "Label").addComponent<tp::Text>().setText("<b>Buy</b> 100");
                element(button, "Icon").addComponent<tp::Image>().setRaycastTarget(false);
            }
        }
        engine.runFrame(1.0f / 60);
    }

    tp::GameObject& element(tp::GameObject& parent, const std::string& name) {
        tp::GameObject& object = engine.createObject(name, &parent);
        object.addComponent<tp::RectTransform>();
        return object;
    }
};

void BM_LayoutPass(benchmark::State& state) {
    Screen screen;
    auto* layout = screen.engine.system<tp::UiLayoutSystem>();
    for (auto _ : state) {
        layout->layout();
        // Using the result keeps the compiler from dropping the work being timed.
        benchmark::DoNotOptimize(layout->drawList().data());
    }
    state.counters["graphics"] = static_cast<double>(layout->drawList().size());
}
BENCHMARK(BM_LayoutPass);

void BM_PressResolved(benchmark::State& state) {
    Screen screen;
    auto* events = screen.engine.system<tp::UiEventSystem>();
    const tp::Vec2 point{150, 1800};
    // A point that hits nothing would time a miss; an error set before the loop keeps its body
    // from running.
    if (!events->uiElementAt(point))
        state.SkipWithError("nothing under the press");
    // The press path: this frame's layout is done in the input phase, then the hit test runs.
    for (auto _ : state)
        benchmark::DoNotOptimize(events->elementAtLastLayout(point));
}
BENCHMARK(BM_PressResolved);

} // namespace
