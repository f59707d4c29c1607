// The battle scene's navigation and dialogs from navigation_content/, loaded into an engine
// stepped by frames of exactly 1/64 s.
#pragma once

#include <framework/services/battle_hooks.h>
#include <framework/services/framework_services.h>
#include <framework/services/incentive_pop_up.h>
#include <framework/services/navigation.h>
#include <framework/services/pop_up.h>
#include <framework/utilities/utilities.h>
#include <platform/audio/audio.h>
#include <platform/content/content_library.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/process_statics.h>
#include <platform/core/transform.h>
#include <platform/prefs/preference_store.h>
#include <platform/services/application_quit.h>
#include <platform/ui/canvas.h>
#include <platform/ui/graphic.h>
#include <platform/ui/ui.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace framework::test {

// 1/64 s is exact in binary, so a 0.2 s task takes a known count of frames: its first step runs
// when it is started, the 13th reaches the end value (12.8 steps' worth) and the one after ends
// it. A dialog thus opens 13 frames after Open and closes 26 frames after Close; a 0.6 s
// navigation fade ends 39 frames after it began.
constexpr float kFrame = 1.0f / 64;
constexpr int32_t kOpenFrames = 13;
constexpr int32_t kCloseFrames = 26;
constexpr int32_t kFadeFrames = 39;

class DialogSceneTest : public ::testing::Test {
protected:
    DialogSceneTest() {
        tp::registerUi();
        tp::registerAudio();
        registerFrameworkUtilities();
        registerFrameworkServices();
        tp::ProcessStatics::resetAll();
        BattleHooks::set({});
        engine->loadSceneNow(0);
        // Lets the first scene's panel fade out, and gives sequences started between frames
        // the frame time.
        frames(kFadeFrames + 1);
    }
    ~DialogSceneTest() override {
        engine.reset();
        BattleHooks::set({});
        tp::ProcessStatics::resetAll();
    }

    void frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i)
            engine->runFrame(kFrame);
    }

    // Any object of the scene by path ("/PopUpCanvas/Box"), active or not; fails the test when
    // there is none.
    tp::GameObject& at(std::string_view path) {
        const std::string_view rest = path.substr(1);
        const std::string_view rootName = rest.substr(0, rest.find('/'));
        for (tp::GameObject* root : engine->roots()) {
            if (root->name() != rootName)
                continue;
            if (rootName.size() == rest.size())
                return *root;
            if (tp::GameObject* found = root->find(rest.substr(rootName.size() + 1)))
                return *found;
        }
        ADD_FAILURE() << "no object " << path;
        return *engine->roots().front();
    }
    bool activeInHierarchy(std::string_view path) { return at(path).activeInHierarchy(); }
    std::string textOf(std::string_view path) { return at(path).getComponent<tp::Text>()->text(); }
    float alphaOf(std::string_view path) { return at(path).getComponent<tp::Image>()->color.a; }
    tp::Vec3 scaleOf(std::string_view path) { return at(path).transform().localScale(); }

    PopUp& popUp() { return *PopUp::Instance; }
    IncentivePopUp& incentive() { return *IncentivePopUp::Instance; }
    Navigation& navigation() { return *Navigation::Instance; }

    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();
    tp::ContentLibrary library{NAVIGATION_CONTENT_DIR};
    std::unique_ptr<tp::Engine> engine = std::make_unique<tp::Engine>(prefs, &library);
};

} // namespace framework::test
