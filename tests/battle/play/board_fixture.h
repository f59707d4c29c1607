// The fixture of the board tests: a small battle scene whose board is three cells.
#pragma once

#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_grid_view.h>
#include <battle/play/tavik_input_handler.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/play/tavik_player_controller.h>
#include <platform/content/content_library.h>
#include <platform/core/engine.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>
#include <tests/support/temp_content_folder.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace battle::test {

// Cell i of the board stands at (kCellX[i], 0, 0). The third cell carries the front-row name
// the first-run tutorial waits for.
inline constexpr int32_t kCellCount = 3;
inline constexpr float kCellX[kCellCount] = {-4, 0, 4};
inline constexpr const char* kCellName[kCellCount] = {"Quad (0)", "Quad (1)", "Quad (12)"};

// Catalogue of the small board: "sword" has generations 0..2, "archar" 0..1.
inline constexpr int32_t kSwordTopGeneration = 2;

struct BoardContent {
    // A full-screen canvas image over the whole board.
    bool coverBoard = false;
};

// A small battle scene: the hub (catalogue, player and level controllers), a level whose board
// is three cells on the cell layer, a top-down main camera, a player unit holder and a canvas
// with a card strip along the bottom of the screen. Units are restored from the stored keys.
// Frames are 1/64 s so times add up exactly.
class BoardTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64;

    BoardTest();
    ~BoardTest() override;

    // Stores a unit on a cell before load; no generation leaves the "gen_" key out.
    void storeUnit(int32_t cell, const std::string& unitID, std::optional<int32_t> generation);
    void load(const BoardContent& content = {});
    // A new engine on the same store, as a scene load of a new run would see it.
    void reload();
    void frames(int32_t count);
    void seconds(float s);

    TavikGridView& cell(int32_t index) const;
    TavikCommonView* unitOn(int32_t index) const { return cell(index).currentStandingPlayer.get(); }
    TavikPlayerController& players() const;
    TavikLevelController& level() const;
    // Live entries of PlayerArmy.
    std::vector<TavikCommonView*> army() const;
    tp::PreferenceStore& store() { return prefs; }

    // Screen pixel of a world point through the main camera.
    tp::Vec2 screenOf(tp::Vec3 world) const;
    tp::Vec2 cellScreen(int32_t index) const { return screenOf({kCellX[index], 0, 0}); }
    // The top of a unit's drag collider, where a press picks the unit.
    tp::Vec2 unitScreen(const TavikCommonView& unit) const;
    static tp::Vec2 cardScreen() { return {540, 100}; }

    void press(tp::Vec2 at);
    // Moves the held pointer there and holds it for `count` frames.
    void dragTo(tp::Vec2 at, int32_t count = 4);
    void release(tp::Vec2 at);
    // Press on the unit of a cell, drag onto another cell and hold there (no release).
    void dragUnitOnto(int32_t from, int32_t to);

    tp::test_support::TempContentFolder folder;
    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();
    std::unique_ptr<tp::ContentLibrary> library;
    std::unique_ptr<tp::Engine> engine;
};

} // namespace battle::test
