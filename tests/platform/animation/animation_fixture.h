// Shared by the animation tests: components that receive events and carry animated fields,
// an engine with the animation system, and controllers written inline as JSON.
#pragma once

#include <platform/animation/animation_system.h>
#include <platform/animation/animator.h>
#include <platform/animation/animator_controller.h>
#include <platform/core/component_registry.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/type_decl.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>
#include <tests/support/temp_content_folder.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tp::animation_tests {

// Writes each event it receives to one shared log, as "Method" or "Method:argument"; the log
// outlives a receiver destroyed by its own event.
class Receiver : public Component {
public:
    static void describe(TypeDecl<Receiver>& d) {
        d.method("Step", &Receiver::step)
            .method("Hit", &Receiver::hit)
            .method("Scale", &Receiver::scale)
            .method("Say", &Receiver::say)
            .method("Vanish", &Receiver::vanish);
    }

    static std::vector<std::string>& log() {
        static std::vector<std::string> entries;
        return entries;
    }
    static int32_t count(const std::string& entry) {
        return static_cast<int32_t>(std::count(log().begin(), log().end(), entry));
    }

    void step() { log().push_back("Step"); }
    void hit(int32_t n) { log().push_back("Hit:" + std::to_string(n)); }
    void scale(float f) { log().push_back("Scale:" + Json(f).dump()); }
    void say(std::string s) { log().push_back("Say:" + s); }
    void vanish() {
        log().push_back("Vanish");
        engine().destroy(&gameObject());
    }
};

// What a curve drives: a whole-number field and a float field.
class Wheel : public Component {
public:
    int32_t multiplier = 0;
    float angle = 0;
    std::string label;

    static void describe(TypeDecl<Wheel>& d) {
        d.field("multiplier", &Wheel::multiplier)
            .field("angle", &Wheel::angle)
            .field("label", &Wheel::label);
    }
};

inline void registerTestTypes() {
    static const bool done = [] {
        registerAnimation();
        ComponentRegistry::instance().add<Receiver>("Receiver");
        ComponentRegistry::instance().add<Wheel>("Wheel");
        return true;
    }();
    (void)done;
}

inline AssetRef<AnimatorController> controllerFrom(const std::string& json,
                                                   const std::string& name = "Test") {
    AssetRef<AnimatorController> ref;
    ref.name = name;
    ref.asset = std::make_shared<const AnimatorController>(
        parseAnimatorController(Json::parse(json), "animators/" + name + ".json"));
    return ref;
}

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() {
        registerTestTypes();
        Receiver::log().clear();
        installAnimation(engine);
    }

    // "Hero" with a Receiver, a Wheel and an Animator running the controller.
    Animator& spawn(const std::string& controllerJson) {
        GameObject& hero = engine.createObject("Hero");
        hero.addComponent<Receiver>();
        wheel = &hero.addComponent<Wheel>();
        Animator& animator = hero.addComponent<Animator>();
        animator.setController(controllerFrom(controllerJson));
        return animator;
    }

    void frames(int32_t count, float seconds) {
        for (int32_t i = 0; i < count; ++i)
            engine.runFrame(seconds);
    }

    PreferenceStore prefs = PreferenceStore::inMemory();
    Engine engine{prefs, nullptr};
    Wheel* wheel = nullptr;
};

using ContentDir = test_support::TempContentFolder;

} // namespace tp::animation_tests
