// A small jumping scene for the hub's tests, stepped by frames of 1/64 s.
#pragma once

#include <jumping/round/game_controller.h>
#include <jumping/round/stack_controller.h>
#include <platform/content/content_library.h>
#include <platform/core/engine.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>
#include <tests/jumping/round/leaderboard_settings.h>
#include <tests/support/temp_content_folder.h>

#include <memory>
#include <string>
#include <vector>

namespace jumping::test {

// The pivot and the food template's place: a stack starting at (+-3, y, -1) on its arc about
// (0, 0, -5) comes to rest at x = 0 on the tower's line z = 0.
inline constexpr float kFoodX = -3;
inline constexpr float kFoodY = 0.25f;
inline constexpr float kFoodZ = -1;
inline constexpr float kFoodHeight = 0.5f;

struct HubContent {
    // Fields of the hub's component beyond the references the fixture always sets.
    std::string hubFields = R"("stackSpeed": [30, 40, 50], "stackLevelUpNum": [1, 2, 3],
                               "stackintervalNum": [1.5, 1.25, 1.0])";
    // More root objects of the scene, a comma-led list of JSON objects.
    std::string extraObjects;
    // Stored values applied before the scene loads.
    std::vector<std::pair<std::string, int32_t>> storedInts;
    // The daily reward window and its button under /UI, which a fresh day opens at load; off
    // for content that brings its own.
    bool dailyRewardWindow = true;
};

// A small jumping scene: hub, pivot, camera rig, two food templates and a bear, loaded into an
// engine with physics and tweens. Frames are 1/64 s so times add up exactly.
class HubTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64;

    void load(const HubContent& content = {});
    void frames(int32_t count);
    // Loads the scene again on the same store, as play-again does, and finds the new hub.
    void reload();
    gameController& hub() { return *hub_; }
    tp::Engine& engine() { return *engine_; }
    std::vector<stackController*> liveStacks() const;
    // Every spawn made by stepping the timer until `count` stacks exist (or 20000 frames).
    void spawnStacks(int32_t count);

    TestLeaderboardSettings settings;
    tp::test_support::TempContentFolder folder;
    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();
    std::unique_ptr<tp::ContentLibrary> library;
    std::unique_ptr<tp::Engine> engine_;
    gameController* hub_ = nullptr;
};

} // namespace jumping::test
