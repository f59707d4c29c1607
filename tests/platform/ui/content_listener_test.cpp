// Listeners bound in content under test: clicks and toggles calling methods, broken listeners.
#include <platform/content/content_error.h>
#include <platform/core/component_registry.h>
#include <platform/core/type_decl.h>

#include <tests/platform/ui/ui_fixture.h>

namespace tp::ui_tests {
namespace {

// Records the calls content listeners make to it.
class Shop : public Component {
public:
    // Shared by all instances, because the engine creates the Shop from content and the tests hold
    // no pointer to it. The list outlives engines and tests, so it has to be cleared before each
    // use.
    static std::vector<std::string>& calls() {
        static std::vector<std::string> all;
        return all;
    }
    // Content finds a method by the string given here, not by its C++ name: "Switch" calls
    // toggled.
    static void describe(TypeDecl<Shop>& d) {
        d.method("Open", &Shop::open)
            .method("Buy", &Shop::buy)
            .method("Say", &Shop::say)
            .method("Pick", &Shop::pick)
            .method("Switch", &Shop::toggled);
    }
    void open() { calls().push_back("Open"); }
    // The argument goes into the recorded text, so one comparison checks both the method and its
    // value: 3 gives "Buy 3".
    void buy(int32_t count) { calls().push_back("Buy " + std::to_string(count)); }
    void say(std::string text) { calls().push_back("Say " + text); }
    void pick(GameObject* object) {
        calls().push_back("Pick " + (object ? object->path() : "null"));
    }
    void toggled(bool on) { calls().push_back(on ? "Switch on" : "Switch off"); }
};

void registerShop() {
    // The initialiser of a static local runs once per process, so the type is added a single time
    // although every test's constructor comes through here.
    static const bool done = [] {
        ComponentRegistry::instance().add<Shop>("Shop");
        return true;
    }();
    (void)done;
}

// The listener text is pasted as it is into the onClick array, so it may hold one object or
// several parted by commas. The button's path is /Canvas/Play, which the error checks rely on.
std::string scene(const std::string& listener) {
    return R"({"name": "Hub", "components": [{"type": "Shop"}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
       "children": [{"name": "Play", "components": [
         {"type": "RectTransform", "sizeDelta": [300, 120]},
         {"type": "Image", "color": "#33AA33FF"},
         {"type": "Button", "onClick": [)" +
           listener + R"(]}]}]})";
}

class ContentListenerTest : public testing::Test {
protected:
    ContentListenerTest() {
        registerUi();
        registerShop();
        Shop::calls().clear();
    }
    // The order matters: the scene is written before the library is made on its folder, and the UI
    // is installed before the scene loads. An engine from an earlier load must be reset first,
    // since it holds a plain pointer to the library replaced here.
    void load(const std::string& objects) {
        folder.writeScene(objects);
        library = std::make_unique<ContentLibrary>(folder.root());
        engine = std::make_unique<Engine>(prefs, library.get());
        installUi(*engine);
        engine->loadSceneNow(0);
    }
    void clickAt(const std::string& path) {
        GameObject* object = engine->find(path);
        ASSERT_NE(object, nullptr);
        auto at = engine->screenPointOf(*object);
        ASSERT_TRUE(at);
        // Press and release get a frame each, at the same point, so that they arrive as two
        // separate steps of one click.
        engine->input().queuePointer(PointerAction::Down, *at);
        engine->runFrame(1.0f / 60);
        engine->input().queuePointer(PointerAction::Up, *at);
        engine->runFrame(1.0f / 60);
    }

    // Members are destroyed in reverse order, so the engine goes before the library and the
    // preferences it was built with. Keep it last.
    ContentFolder folder;
    PreferenceStore prefs = PreferenceStore::inMemory();
    std::unique_ptr<ContentLibrary> library;
    std::unique_ptr<Engine> engine;
};

TEST_F(ContentListenerTest, ClickCallsTheBoundMethodWithItsArgument) {
    struct Case {
        std::string listener;
        std::string want;
    };
    // One case for each kind of argument, and one with none. The object "." stands for the
    // button's own object, hence /Canvas/Play.
    const std::vector<Case> cases = {
        {R"({"target": "/Hub", "method": "Open"})", "Open"},
        {R"({"target": "/Hub", "method": "Buy", "int": 3})", "Buy 3"},
        {R"({"target": "/Hub", "method": "Say", "string": "hello"})", "Say hello"},
        {R"({"target": "/Hub", "method": "Pick", "object": "."})", "Pick /Canvas/Play"},
        {R"({"target": "/Hub", "method": "Switch", "bool": true})", "Switch on"},
    };
    for (const auto& c : cases) {
        Shop::calls().clear();
        // The old engine has to go before load() replaces the library it points to.
        engine.reset();
        load(scene(c.listener));
        engine->runFrame(1.0f / 60);
        clickAt("Play");
        EXPECT_EQ(Shop::calls(), std::vector<std::string>{c.want}) << c.listener;
    }
}

TEST_F(ContentListenerTest, ToggleListenersGetTheNewValue) {
    // This listener names no "bool": the value passed is the toggle's new state. It starts on, so
    // the first click records "Switch off", and an exact match also shows that loading calls
    // nothing.
    load(R"({"name": "Hub", "components": [{"type": "Shop"}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
       "children": [{"name": "Sound", "components": [
         {"type": "RectTransform"}, {"type": "Image"},
         {"type": "Toggle", "isOn": true,
          "onValueChanged": [{"target": "/Hub", "method": "Switch"}]}]}]})");
    engine->runFrame(1.0f / 60);
    clickAt("Sound");
    clickAt("Sound");
    EXPECT_EQ(Shop::calls(), (std::vector<std::string>{"Switch off", "Switch on"}));
}

TEST_F(ContentListenerTest, AMethodNobodyDeclaresStopsTheLoad) {
    try {
        // The first listener is valid, so the error has to point at index 1 and not merely at the
        // first entry of the field.
        load(scene(
            R"({"target": "/Hub", "method": "Open"}, {"target": "/Hub", "method": "Close"})"));
        FAIL() << "the load went through";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.objectPath(), "/Canvas/Play");
        EXPECT_NE(std::string(e.what()).find("onClick[1]"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("\"Close\""), std::string::npos) << e.what();
    }
}

TEST_F(ContentListenerTest, BrokenListenersNameTheField) {
    // In order: a target that does not exist, no method, two arguments at once, and a key that is
    // not known.
    const std::vector<std::string> broken = {
        R"({"target": "/Nowhere", "method": "Open"})",
        R"({"target": "/Hub"})",
        R"({"target": "/Hub", "method": "Buy", "int": 1, "string": "x"})",
        R"({"target": "/Hub", "method": "Buy", "amount": 1})",
    };
    for (const auto& listener : broken) {
        try {
            load(scene(listener));
            // Records the failure and goes on, so the remaining cases are still tried.
            ADD_FAILURE() << "loaded " << listener;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.objectPath(), "/Canvas/Play") << listener;
            EXPECT_NE(std::string(e.what()).find("onClick"), std::string::npos) << e.what();
        }
        // A load that throws while the scene is loading leaves the engine already set, so it is
        // dropped here on both paths before the next case.
        engine.reset();
    }
}

} // namespace
} // namespace tp::ui_tests
