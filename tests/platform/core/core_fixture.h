// Shared fixtures of the engine core tests: a component that logs its hooks, a scene source
// built from code, and an engine per test.
#pragma once

#include <platform/core/component_registry.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/type_decl.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tp::core_tests {

// Appends "<who>.<hook>" to one shared log. An action attached to an entry runs each time that
// entry is logged, so a test can act from inside any hook.
class Recorder : public Component {
public:
    std::string label; // empty: the object's name

    static void describe(TypeDecl<Recorder>& d) { d.field("label", &Recorder::label); }

    static std::vector<std::string>& log() {
        static std::vector<std::string> entries;
        return entries;
    }
    static std::map<std::string, std::function<void(Recorder&)>>& actions() {
        static std::map<std::string, std::function<void(Recorder&)>> all;
        return all;
    }
    static void on(const std::string& entry, std::function<void(Recorder&)> action) {
        actions()[entry] = std::move(action);
    }

    ~Recorder() override { log().push_back(who() + ".freed"); }

    std::string who() const { return label.empty() ? gameObject().name() : label; }

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void onApplicationQuit() override { note("onApplicationQuit"); }

private:
    void note(const char* hook) {
        const std::string entry = who() + "." + hook;
        log().push_back(entry);
        auto it = actions().find(entry);
        if (it != actions().end()) {
            auto action = it->second; // the action may replace itself
            action(*this);
        }
    }
};

inline void registerTestTypes() {
    static const bool registered = [] {
        ComponentRegistry::instance().add<Recorder>("Recorder");
        return true;
    }();
    (void)registered;
}

// The hooks of one recorder, in order ("awake", "onEnable", ...).
inline std::vector<std::string> hooksOf(std::string_view who) {
    std::vector<std::string> hooks;
    const std::string prefix = std::string(who) + ".";
    for (const auto& entry : Recorder::log())
        if (entry.starts_with(prefix))
            hooks.push_back(entry.substr(prefix.size()));
    return hooks;
}

// Without fixed steps, whose number per frame depends on the time left over from earlier frames.
inline std::vector<std::string> withoutFixedSteps(std::vector<std::string> entries) {
    std::erase_if(entries, [](const std::string& e) { return e.ends_with("fixedUpdate"); });
    return entries;
}

// The log entries with one of the given hooks, in order.
inline std::vector<std::string> entriesWith(std::vector<std::string> hooks) {
    std::vector<std::string> found;
    for (const auto& entry : Recorder::log()) {
        const std::string hook = entry.substr(entry.rfind('.') + 1);
        if (std::find(hooks.begin(), hooks.end(), hook) != hooks.end())
            found.push_back(entry);
    }
    return found;
}

// Index of the first such entry at or after from, or -1.
inline int32_t positionOf(std::string_view entry, size_t from = 0) {
    const auto& log = Recorder::log();
    for (size_t i = from; i < log.size(); ++i)
        if (log[i] == entry)
            return static_cast<int32_t>(i);
    return -1;
}

inline int32_t countOf(std::string_view entry) {
    const auto& log = Recorder::log();
    return static_cast<int32_t>(std::count(log.begin(), log.end(), entry));
}

// A detached object with one recorder, and the given children.
template <class... Children>
std::unique_ptr<GameObject> recorded(std::string name, Children... children) {
    auto object = std::make_unique<GameObject>(std::move(name));
    object->addComponent<Recorder>();
    (object->appendChild(std::move(children)), ...);
    return object;
}

// Scenes and templates made in code.
class TestScenes final : public SceneSource {
public:
    using Builder = std::function<std::vector<std::unique_ptr<GameObject>>()>;

    void add(std::string name, Builder build) {
        list_.push_back({name, name + ".json"});
        builders_.push_back(std::move(build));
    }
    void addTemplate(std::unique_ptr<GameObject> prototype) {
        const std::string name = prototype->name();
        templates_[name] = std::move(prototype);
    }

    const std::vector<SceneEntry>& buildList() const override { return list_; }
    std::vector<std::unique_ptr<GameObject>> buildScene(int32_t index) override {
        return builders_.at(static_cast<size_t>(index))();
    }
    const GameObject* findTemplate(std::string_view name) override {
        auto it = templates_.find(std::string(name));
        return it == templates_.end() ? nullptr : it->second.get();
    }

private:
    std::vector<SceneEntry> list_;
    std::vector<Builder> builders_;
    std::map<std::string, std::unique_ptr<GameObject>> templates_;
};

template <class... Roots>
std::vector<std::unique_ptr<GameObject>> sceneOf(Roots... roots) {
    std::vector<std::unique_ptr<GameObject>> all;
    (all.push_back(std::move(roots)), ...);
    return all;
}

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        registerTestTypes();
        Recorder::log().clear();
        Recorder::actions().clear();
    }
    // Actions may capture the test's locals; none may run while the engine tears down.
    void TearDown() override { Recorder::actions().clear(); }

    void frames(int32_t count, float seconds = 1.0f / 60) {
        for (int32_t i = 0; i < count; ++i)
            engine.runFrame(seconds);
    }
    // A root object with one recorder.
    Recorder& spawn(std::string name, GameObject* parent = nullptr) {
        return engine.createObject(std::move(name), parent).addComponent<Recorder>();
    }
    uint64_t frameCount() const { return engine.time().frameCount; }

    PreferenceStore prefs = PreferenceStore::inMemory();
    TestScenes scenes;
    Engine engine{prefs, &scenes};
};

} // namespace tp::core_tests
