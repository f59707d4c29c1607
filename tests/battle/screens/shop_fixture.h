// The fixture of the shop tests: a menu page over a board of fifteen cells.
#pragma once

#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_grid_view.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/play/tavik_player_controller.h>
#include <battle/screens/tavik_ui_menu.h>
#include <battle/screens/tavik_unit_info.h>
#include <platform/content/content_library.h>
#include <platform/core/engine.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>
#include <tests/support/temp_content_folder.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace battle::test {

// The board: 15 cells "Quad (0)".."Quad (14)" in one row, cell k at x = 4 k - 28.
inline constexpr int32_t kBoardCells = 15;
inline float cellX(int32_t index) {
    return 4.0f * static_cast<float>(index) - 28;
}
// Catalogue: "sword" generations 0..3, "archar" 0..1, "shield" 0..1.
inline constexpr int32_t kSwordTop = 3;
inline constexpr int32_t kArcherTop = 1;

struct StoredUnit {
    int32_t cell;
    std::string unitID;
    int32_t generation;
};

// A menu page over a small battle scene: the hub (catalogue, player and level controllers),
// a level whose board is the 15 cells, units that settle on their cells through physics, the
// menu page "/Menu" with its tutorial objects and the two shop cards ("archar" first, then
// "sword"), and the dialog "/Dialog". Each test is a new run of the application. Frames are
// 1/64 s.
class ShopTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64;

    ShopTest();
    ~ShopTest() override;

    // The stored state a load starts from. By default the tutorial is done, at level 1.
    void storeLevel(int32_t levelNo, int32_t tutorialStep = TavikUIMenu::kTutorialDone);
    void storeCoins(double coins);
    void storeOwned(const std::string& unitID, double count);
    void storeUnits(const std::vector<StoredUnit>& units);
    void load();
    // The battle scene loaded again in the same run.
    void reload();
    void frames(int32_t count);

    TavikGridView& cell(int32_t index) const;
    TavikCommonView* unitOn(int32_t index) const { return cell(index).currentStandingPlayer.get(); }
    TavikPlayerController& players() const;
    TavikLevelController& level() const;
    TavikUIMenu& menu() const { return *TavikUIMenu::Instance; }
    TavikUnitInfo& card(const std::string& unitID) const;
    // Buys through the card's button handler and lets the bought unit settle.
    void buy(const std::string& unitID);
    double coins() const;
    double owned(const std::string& unitID) const;
    std::string priceText(const std::string& unitID) const;
    bool interactable(const std::string& unitID) const;
    // The dialog's text, or "" while it has not been opened.
    std::string dialogText() const;
    bool active(const std::string& path) const;
    bool cellColliderOn(int32_t index) const;
    bool draggable(const TavikCommonView& unit) const;

    // The scene carries the rewarded-video service (set before load).
    bool adService = false;

    tp::test_support::TempContentFolder folder;
    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();
    std::unique_ptr<tp::ContentLibrary> library;
    std::unique_ptr<tp::Engine> engine;
};

} // namespace battle::test
