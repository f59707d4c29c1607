// Benchmarks of the engine core: instantiating and destroying, a frame's updates, a scene's load.
#include <platform/content/content_library.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/type_decl.h>
#include <platform/prefs/preference_store.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Measures three costs of the engine core: copying and destroying a prefab-like template, running
// a frame over many updating components, and loading a scene from disk. The content for the first
// and third is built as JSON in code, written to a temporary folder and read back through a
// ContentLibrary; the frame benchmark makes its objects directly and needs no content. Each
// benchmark registers the component types before it builds an engine, then checks the result once
// outside the timed loop, so that a broken setup is reported as an error and not as a fast time.
constexpr float kFrame = 1.0f / 60.0f;

// Plain declared values, the kind most content fields are.
class BenchSpinner final : public tp::Component {
public:
    // The names given here are the keys that crateTemplate and sceneOf500 write for this
    // component, so a renamed key has to change in both places.
    static void describe(tp::TypeDecl<BenchSpinner>& d) {
        d.field("speed", &BenchSpinner::speed)
            .field("axis", &BenchSpinner::axis)
            .field("label", &BenchSpinner::label);
    }

    float speed = 0;
    tp::Vec3 axis{0, 1, 0};
    std::string label;
};

// Points into its own object tree, so every copy pays for remapping.
class BenchLink final : public tp::Component {
public:
    static void describe(tp::TypeDecl<BenchLink>& d) {
        d.field("target", &BenchLink::target)
            .field("spinner", &BenchLink::spinner)
            .field("weight", &BenchLink::weight);
    }

    // Content gives both handles as paths that start from the object holding the link; the
    // spinner's path names an object, and the handle ends up at that object's BenchSpinner.
    tp::Handle<tp::GameObject> target;
    tp::Handle<BenchSpinner> spinner;
    int32_t weight = 0;
};

// A little work every frame, so the frame measures the dispatch and not an empty loop.
class BenchTicker final : public tp::Component {
public:
    void update() override {
        ++ticks;
        phase += step * tp::Time::deltaTime();
    }

    // Read after the timed loop of BM_UpdateFrame1000Components as proof that the updates really
    // ran.
    int64_t ticks = 0;
    float phase = 0;
    float step = 0.5f;
};

// The static's initialiser runs on the first call alone, so every benchmark can call this, in
// whatever order or selection they run, and each type is still added once. The strings must match
// the "type" values in the JSON below.
void registerBenchComponents() {
    static const bool registered = [] {
        auto& registry = tp::ComponentRegistry::instance();
        registry.add<BenchSpinner>("BenchSpinner");
        registry.add<BenchLink>("BenchLink");
        registry.add<BenchTicker>("BenchTicker");
        return true;
    }();
    (void)registered;
}

constexpr int32_t kSceneGroups = 100;
constexpr int32_t kPartsPerGroup = 4; // 100 groups of 1 + 4 objects: 500 objects

// A tree of four objects, Crate with Lid and Body, and Knob under Body, whose links point down,
// sideways and up. From Knob, "../.." climbs over Body to Crate itself; from Body, "../Lid" is its
// sibling. BM_InstantiateAndDestroy1000 looks up "Body/Knob" and "Lid" by name, so its check
// depends on this shape.
tp::Json crateTemplate() {
    using tp::Json;
    Json lid = {
        {"name", "Lid"},
        {"transform", {{"position", {0, 1, 0}}}},
        {"components",
         {{{"type", "BenchSpinner"}, {"speed", 90}, {"axis", {0, 1, 0}}, {"label", "lid"}}}}};
    Json knob = {{"name", "Knob"},
                 {"components", {{{"type", "BenchLink"}, {"target", "../.."}, {"weight", 2}}}}};
    Json body = {{"name", "Body"},
                 {"transform", {{"scale", {2, 1, 2}}}},
                 {"components",
                  {{{"type", "BenchSpinner"}, {"speed", 10}, {"label", "body"}},
                   {{"type", "BenchLink"}, {"target", "../Lid"}, {"spinner", "../Lid"}}}},
                 {"children", {knob}}};
    return {{"name", "Crate"},
            {"components",
             {{{"type", "BenchLink"}, {"target", "Body/Knob"}, {"spinner", "Lid"}, {"weight", 3}}}},
            {"children", {lid, body}}};
}

// Each group is a root with its parts as children, so the loaded scene has kSceneGroups roots,
// which is what BM_LoadScene500Objects checks.
tp::Json sceneOf500() {
    using tp::Json;
    Json objects = Json::array();
    for (int32_t g = 0; g < kSceneGroups; ++g) {
        Json parts = Json::array();
        for (int32_t p = 0; p < kPartsPerGroup; ++p) {
            Json components = {{{"type", "BenchSpinner"},
                                {"speed", p * 15},
                                {"axis", {0, 0, 1}},
                                {"label", "part " + std::to_string(p)}}};
            // Just the last part of a group, Part_3, carries a second component, which adds one
            // cross-group link per group.
            if (p == kPartsPerGroup - 1) {
                // Across roots, so absolute paths are resolved too.
                const std::string next = "/Group_" + std::to_string((g + 1) % kSceneGroups);
                // The links form a ring: Group_0 points at Group_1, which comes later in the file,
                // and Group_99 wraps round to (99 + 1) % 100 = 0. Without the modulo the last one
                // would name a Group_100 that does not exist.
                components.push_back(
                    {{"type", "BenchLink"}, {"target", next + "/Part_0"}, {"weight", g}});
            }
            parts.push_back({{"name", "Part_" + std::to_string(p)},
                             {"transform", {{"position", {p, 0, 0}}, {"rotation", {0, p * 30, 0}}}},
                             {"components", components}});
        }
        objects.push_back({{"name", "Group_" + std::to_string(g)},
                           {"tag", "Group"},
                           {"transform", {{"position", {g, 0, 0}}}},
                           {"components",
                            {{{"type", "BenchLink"}, {"target", "Part_0"}, {"spinner", "Part_1"}},
                             {{"type", "BenchTicker"}}}},
                           {"children", parts}});
    }
    return {{"objects", objects}};
}

// A content folder written once per run, removed at exit.
class BenchContent {
public:
    // Built on the first call and shared by the benchmarks that need files; being a function's
    // static, it is destroyed at normal program exit, which removes the folder.
    static const BenchContent& get() {
        static const BenchContent content;
        return content;
    }
    ~BenchContent() {
        if (root_.empty())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    bool ok() const { return !root_.empty(); }
    const std::filesystem::path& root() const { return root_; }

private:
    BenchContent() {
        std::string folder =
            (std::filesystem::temp_directory_path() / "tp-engine-bench-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs a writable string, and afterwards
        // folder holds the real name. On failure root_ stays empty, which ok() reports and the
        // destructor takes as nothing to remove.
        if (!mkdtemp(folder.data()))
            return;
        const std::filesystem::path root = folder;
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "templates");
        write(root / "scenes.json", {{"scenes",
                                      {{{"name", "bench500"}, {"file", "scenes/bench500.json"}},
                                       {{"name", "empty"}, {"file", "scenes/empty.json"}}}}});
        write(root / "scenes" / "bench500.json", sceneOf500());
        write(root / "scenes" / "empty.json", {{"objects", tp::Json::array()}});
        write(root / "templates" / "Crate.json", crateTemplate());
        root_ = root;
    }
    static void write(const std::filesystem::path& file, const tp::Json& json) {
        std::ofstream(file) << json.dump(2);
    }

    std::filesystem::path root_;
};

// Positions in the list written to scenes.json, bench500 first and empty second; reordering that
// list means changing these too.
constexpr int32_t kSceneIndex = 0;
constexpr int32_t kEmptySceneIndex = 1;

void BM_InstantiateAndDestroy1000(benchmark::State& state) {
    registerBenchComponents();
    const BenchContent& content = BenchContent::get();
    if (!content.ok()) {
        state.SkipWithError("cannot write the content folder");
        return;
    }
    tp::ContentLibrary library(content.root());
    auto prefs = tp::PreferenceStore::inMemory();
    tp::Engine engine(prefs, &library);
    const tp::GameObject* crate = engine.findTemplate("Crate");
    if (!crate) {
        state.SkipWithError("no Crate template");
        return;
    }
    {
        // A copy whose references still point into the template measures the wrong thing.
        tp::GameObject& copy = engine.instantiate(*crate);
        const BenchLink* link = copy.getComponent<BenchLink>();
        // Compares addresses with objects looked up inside the copy, so a handle left on the
        // template's Knob or Lid fails even though the names are equal.
        if (!link || link->target.get() != copy.find("Body/Knob") ||
            link->spinner.get() != copy.find("Lid")->getComponent<BenchSpinner>()) {
            state.SkipWithError("references were not remapped into the copy");
            return;
        }
        engine.destroy(&copy);
        engine.runFrame(kFrame);
    }

    constexpr int32_t kCount = 1000;
    // Sized once outside the loop, so its allocation is not part of the measured time.
    std::vector<tp::GameObject*> made(kCount);
    for (auto _ : state) {
        for (int32_t i = 0; i < kCount; ++i)
            made[static_cast<size_t>(i)] = &engine.instantiate(*crate);
        for (tp::GameObject* object : made)
            engine.destroy(object);
        // Inside the timed loop, so work the engine leaves for the next frame after a destroy is
        // counted with the iteration that caused it.
        engine.runFrame(kFrame);
    }
    // An item is one whole crate, so 1000 items stand for 4000 objects.
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_InstantiateAndDestroy1000)->Unit(benchmark::kMillisecond);

void BM_UpdateFrame1000Components(benchmark::State& state) {
    registerBenchComponents();
    auto prefs = tp::PreferenceStore::inMemory();
    // No content library is passed, as the objects are made in code.
    tp::Engine engine(prefs, nullptr);
    constexpr int32_t kCount = 1000;
    for (int32_t i = 0; i < kCount; ++i)
        engine.createObject("Ticker_" + std::to_string(i)).addComponent<BenchTicker>();
    engine.runFrame(kFrame); // the starts, so every ticker updates from here on

    for (auto _ : state)
        engine.runFrame(kFrame);

    const auto* first = engine.find("Ticker_0")->getComponent<BenchTicker>();
    // Compared with less-than because the frame run before the loop may add a tick of its own. One
    // ticker stands for all 1000.
    if (first->ticks < static_cast<int64_t>(state.iterations()))
        state.SkipWithError("the tickers did not update every frame");
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_UpdateFrame1000Components)->Unit(benchmark::kMicrosecond);

void BM_LoadScene500Objects(benchmark::State& state) {
    registerBenchComponents();
    const BenchContent& content = BenchContent::get();
    if (!content.ok()) {
        state.SkipWithError("cannot write the content folder");
        return;
    }
    tp::ContentLibrary library(content.root());
    auto prefs = tp::PreferenceStore::inMemory();
    tp::Engine engine(prefs, &library);
    engine.loadSceneNow(kSceneIndex);
    if (engine.roots().size() != static_cast<size_t>(kSceneGroups)) {
        state.SkipWithError("the scene did not load");
        return;
    }

    for (auto _ : state) {
        // Tearing the last load down is not part of loading.
        state.PauseTiming();
        // Swapping in the empty scene makes each timed load start without the 500 objects of the
        // one before; the first pass clears the load made for the check above.
        engine.loadSceneNow(kEmptySceneIndex);
        state.ResumeTiming();
        engine.loadSceneNow(kSceneIndex);
    }
    // Items are objects: 100 * (1 + 4) = 500 for each load.
    state.SetItemsProcessed(state.iterations() * kSceneGroups * (1 + kPartsPerGroup));
}
BENCHMARK(BM_LoadScene500Objects)->Unit(benchmark::kMillisecond);

} // namespace
