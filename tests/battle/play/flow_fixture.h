// The fixture of the battle flow tests: the hub, its controllers and level templates.
#pragma once

#include <battle/play/battle_screens.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/play/tavik_level_view.h>
#include <battle/play/tavik_player_controller.h>
#include <platform/content/content_library.h>
#include <platform/core/engine.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>
#include <tests/support/temp_content_folder.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace battle::test {

// Local positions inside every level template.
inline const tp::Vec3 kOpponentHolderAt{0, 0, 10};
inline const tp::Vec3 kEnvHolderAt{1, 2, 3};
inline const tp::Vec3 kPlayPositionAt{-3.15f, 0, -6};
// Spot i of the opponents lies at (2 i, 0, 8 + i).
inline tp::Vec3 spotAt(int32_t i) {
    return {2.0f * static_cast<float>(i), 0, 8.0f + static_cast<float>(i)};
}
inline constexpr int32_t kSpotCount = 5;

struct FlowContent {
    int32_t levelCount = 8; // templates "Level0".."Level<n-1>"
    // Extra fields of the level controller, e.g. R"("debugLevel": 3)".
    std::string levelControllerFields;
    // The opponent settings of every level.
    std::string opponentSettings = R"([{"UnitID": "sword", "OpponentLevel": 2, "PositionIndex": 4},
                                       {"UnitID": "sword", "OpponentLevel": 0, "PositionIndex": 1}])";
    int32_t envType = 1;
    std::vector<std::pair<std::string, int32_t>> storedInts;
    std::vector<std::pair<std::string, std::string>> storedStrings;

    FlowContent& ints(std::vector<std::pair<std::string, int32_t>> v) {
        storedInts = std::move(v);
        return *this;
    }
    FlowContent& strings(std::vector<std::pair<std::string, std::string>> v) {
        storedStrings = std::move(v);
        return *this;
    }
    FlowContent& fields(std::string v) {
        levelControllerFields = std::move(v);
        return *this;
    }
    FlowContent& levels(int32_t n) {
        levelCount = n;
        return *this;
    }
    FlowContent& opponents(std::string v) {
        opponentSettings = std::move(v);
        return *this;
    }
    FlowContent& env(int32_t type) {
        envType = type;
        return *this;
    }
};

// A small battle scene: the hub with its six controllers, a camera with its play pose, a win
// particle, a starting army of one, level templates, a grid holder of four cells and a marker,
// two environments and a "sword" kind of three generations. Frames are 1/64 s.
// Each test starts as a new run of the application (statics reset), with the screens' calls
// recorded instead of their defaults.
class FlowTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64;

    void SetUp() override;
    void TearDown() override;

    void load(const FlowContent& content = {});
    // A load of the battle scene in the same run, as the result page's exits do.
    void reloadScene();
    void frames(int32_t count);
    void seconds(float s) { frames(static_cast<int32_t>(s / kFrame)); }

    TavikLevelController& level() const;
    TavikPlayerController& players() const;
    TavikLevelView& view() const;
    tp::Engine& engine() { return *engine_; }
    // The first live root object named so, or nullptr.
    tp::GameObject* root(const std::string& name) const;

    tp::test_support::TempContentFolder folder;
    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();
    std::unique_ptr<tp::ContentLibrary> library;
    std::unique_ptr<tp::Engine> engine_;

    int32_t gameplayPages = 0;
    std::vector<bool> resultPages; // with the loading panel, per showing
    std::vector<int32_t> milestones;
    std::vector<double> gameplayBalances;
};

} // namespace battle::test
