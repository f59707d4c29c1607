// The shop's purchases: the player controller buys a card's unit, the level view picks the
// upgrade target when the board is full.

#include <battle/play/battle_screens.h>
#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_grid_view.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/play/tavik_level_view.h>
#include <battle/play/tavik_marge_controller.h>
#include <battle/play/tavik_player_controller.h>
#include <battle/screens/shop_texts.h>
#include <battle/screens/tavik_ui_menu.h>
#include <battle/screens/tavik_unit_info.h>
#include <framework/services/ads.h>
#include <framework/services/pop_up.h>
#include <framework/services/store_manager.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/prefs/preference_store.h>

#include <algorithm>
#include <array>
#include <limits>

namespace battle {

namespace {

// Handles a tap on a shop card, from the choice of cell to payment and spawn or upgrade.
// PurchaseThisUnit looks for an empty cell first: with one, the unit is bought with coins or
// earned by a rewarded video. Without one, GridNotMerge names a standing unit to upgrade, again
// for coins or a video, or yields nothing and a notice opens. Video rewards arrive later, so their
// callbacks look at the board again before they change it.
constexpr const char* kCoins = framework::StoreManager::DEFAULT_VIRTUAL_CURENCY;
constexpr int32_t kTutorialStepBuyArcher = 2;
constexpr int32_t kTutorialStepBuySword = 4;
// Both cell constants are zero-based indexes into the built level's gridList.
constexpr size_t kTutorialArcherCell = 1;
constexpr size_t kTutorialSwordCell = 13;
// The kinds a full board can upgrade.
constexpr std::array<const char*, 2> kUpgradeKinds{"sword", "archar"};

TavikLevelView* builtLevel() {
    TavikLevelController* level = TavikController::level();
    return level ? level->currentLevelView.get() : nullptr;
}

// The kind's highest generation, or -1 without a catalogue entry.
int32_t highestGeneration(const std::string& unitID) {
    const TavikMargeController* catalogue = TavikController::catalogue();
    const margeGen* entry = catalogue ? catalogue->GetThisUnit(unitID) : nullptr;
    return entry ? entry->highestGeneration() : -1;
}

// A negative minMergeCharacterLevel must not ask for a generation the kind lacks.
int32_t clampedGeneration(const std::string& unitID, int32_t generation) {
    // The inner max keeps the upper bound at 0 or more, which std::clamp needs: a kind without a
    // catalogue entry reports -1 and ends at generation 0. With a highest generation of 5, -2
    // becomes 0 and 7 becomes 5.
    return std::clamp(generation, 0, std::max(highestGeneration(unitID), 0));
}

// The standing unit is below its kind's highest generation.
TavikCommonView* upgradeableUnit(const TavikGridView& cell) {
    TavikCommonView* standing = cell.currentStandingPlayer.get();
    return standing && cell.CheckForMargeByNotEmpty(standing) ? standing : nullptr;
}

void openFullBoardNotice() {
    framework::PopUp* popUp = framework::PopUp::Instance.get();
    if (!popUp) {
        tp::logError("battle: no dialog for the full-board notice");
        return;
    }
    const FullBoardNotice notice = fullBoardNotice(tp::systemLanguage());
    popUp->Open("", notice.text, notice.button, "", false, nullptr, nullptr);
}

// Takes the price, counts the unit and refreshes what shows coins and prices.
void payFor(const TavikUnitInfo& card) {
    // The price is taken as a negative grant, and it has to come before the balance is read for
    // the counter below.
    framework::StoreManager::GiveProduct(kCoins, -card.price);
    framework::StoreManager::GiveProduct(card.unitID, 1);
    BattleScreens::current().updateGameplayCurrency(framework::StoreManager::GetBalance(kCoins));
    if (TavikUIMenu* menu = TavikUIMenu::Instance.get())
        menu->UpdateAllUnitPrice();
}

// The full-board reward: an upgrade of the target's unit when it can still grow.
bool upgradeForVideo(TavikGridView& target, const std::string& unitID) {
    // Checked at reward time, because the unit may have left the cell or reached its top
    // generation while the video ran. Nothing is counted when the upgrade cannot happen.
    TavikCommonView* unit = upgradeableUnit(target);
    if (!unit)
        return false;
    framework::StoreManager::GiveProduct(unitID, 1);
    target.DoMarge(unit);
    return true;
}

} // namespace

// Returns the fixed cell for the two buying steps of the tutorial. In any other step, or when the
// level lacks that cell, the result is nullptr and the caller uses the empty cell it found.
TavikGridView* TavikPlayerController::CheckForTutorial(const TavikUnitInfo& /*card*/) const {
    const int32_t step = engine().prefs().getInt(TavikLevelController::LEVEL_TUTORIAL_KEY, 0);
    size_t index = 0;
    if (step == kTutorialStepBuyArcher)
        index = kTutorialArcherCell;
    else if (step == kTutorialStepBuySword)
        index = kTutorialSwordCell;
    else
        return nullptr;
    const TavikLevelView* view = builtLevel();
    if (!view || index >= view->gridList.size()) {
        tp::logError("TavikPlayerController: no tutorial cell " + std::to_string(index));
        return nullptr;
    }
    return view->gridList[index].get();
}

void TavikPlayerController::PurchaseThisUnit(TavikUnitInfo& card) {
    TavikLevelView* view = builtLevel();
    if (!view) {
        tp::logError("TavikPlayerController: no built level to buy \"" + card.unitID + "\" into");
        return;
    }
    // A copy of the id, so the upgrade callback at the end can own its value after this call has
    // returned.
    const std::string unitID = card.unitID;
    // Has to come before the board is read: a merge among the returning units can change both the
    // empty cells and the highest level found below.
    FinishPendingReturns();
    TavikGridView* cell = view->GetAnEmptyGrid();
    // New units start minMergeCharacterLevel below the best one: a best level of 4 and a setting
    // of 1 give 3, while 0 and 1 give -1, raised to 0. The value is kept in a member because the
    // video callback reads it later.
    spawnGeneration =
        clampedGeneration(unitID, view->CurrentMaxCharacterLevel(unitID) - minMergeCharacterLevel);
    const bool affordable = framework::StoreManager::GetBalance(kCoins) >= card.price;

    if (cell) {
        if (affordable) {
            payFor(card);
            if (TavikGridView* tutorialCell = CheckForTutorial(card)) {
                SpawnUnitInPlayerGrid(*tutorialCell, unitID, spawnGeneration, true);
                if (TavikUIMenu* menu = TavikUIMenu::Instance.get())
                    menu->DoNextStep(&card);
                return;
            }
            SpawnUnitInPlayerGrid(*cell, unitID, spawnGeneration, true);
            return;
        }
        // The board may have changed by the time the reward arrives: the captured cell is used
        // only while it is still empty.
        tp::Handle<TavikPlayerController> players = this;
        tp::Handle<TavikGridView> captured = cell;
        framework::Ads::ShowRewarded(framework::rewardWhileAlive(
            tp::Handle<TavikUnitInfo>(&card), [players, captured](TavikUnitInfo& rewarded) {
                // The controller and the level are looked up again, since either may be gone or
                // replaced by the time the reward arrives.
                TavikPlayerController* live = players.get();
                TavikLevelView* board = builtLevel();
                if (!live || !board)
                    return;
                TavikGridView* into = captured.get();
                // A captured cell that has vanished or been filled is swapped for any other empty
                // one.
                if (!into || into->currentStandingPlayer)
                    into = board->GetAnEmptyGrid();
                if (into) {
                    rewarded.GetUnitFree(*into,
                                         clampedGeneration(rewarded.unitID, live->spawnGeneration));
                    return;
                }
                // The board filled up in the meantime, so the reward becomes an upgrade; without a
                // suitable target it has no effect.
                if (TavikGridView* target = board->GridNotMerge(rewarded.unitID))
                    upgradeForVideo(*target, rewarded.unitID);
            }));
        return;
    }

    TavikGridView* target = view->GridNotMerge(unitID);
    if (!target) {
        openFullBoardNotice();
        return;
    }
    if (affordable) {
        // The unit is confirmed before payFor runs, so no coins are taken when there is nothing to
        // upgrade.
        TavikCommonView* unit = upgradeableUnit(*target);
        if (!unit)
            return;
        payFor(card);
        target->DoMarge(unit);
        return;
    }
    framework::Ads::ShowRewarded(framework::rewardWhileAlive(
        tp::Handle<TavikGridView>(target),
        [unitID](TavikGridView& rewarded) { upgradeForVideo(rewarded, unitID); }));
}

// Picks the cell to upgrade on a full board. It first looks for two units that could still be
// merged and returns nullptr if there are such, whatever kind is being bought; otherwise it takes
// the weakest unit of the bought kind.
TavikGridView* TavikLevelView::GridNotMerge(const std::string& unitID) const {
    for (size_t i = 0; i < gridList.size(); ++i) {
        const TavikGridView* first = gridList[i].get();
        const TavikCommonView* a = first ? first->currentStandingPlayer.get() : nullptr;
        if (!a)
            continue;
        // Starting at i + 1 compares each pair of cells once and never a cell with itself.
        for (size_t j = i + 1; j < gridList.size(); ++j) {
            const TavikGridView* second = gridList[j].get();
            const TavikCommonView* b = second ? second->currentStandingPlayer.get() : nullptr;
            if (!b || a->thisUnitData.unitID != b->thisUnitData.unitID ||
                a->thisUnitData.unitCurrentGeneration != b->thisUnitData.unitCurrentGeneration)
                continue;
            // A matching pair at the top generation does not block the upgrade, as it cannot merge
            // any further. A kind without a catalogue entry has -1 here, so its pairs do not block
            // either.
            if (a->thisUnitData.unitCurrentGeneration < highestGeneration(a->thisUnitData.unitID))
                return nullptr;
        }
    }

    for (const char* kind : kUpgradeKinds) {
        if (unitID != kind)
            continue;
        TavikGridView* lowest = nullptr;
        int32_t lowestGeneration = std::numeric_limits<int32_t>::max();
        for (const auto& entry : gridList) {
            TavikGridView* cell = entry.get();
            const TavikCommonView* unit = cell ? cell->currentStandingPlayer.get() : nullptr;
            if (!unit || unit->thisUnitData.unitID != unitID)
                continue;
            // Swords at generations 3, 1 and 2 yield the cell with generation 1. The strict
            // comparison keeps the earlier cell on a tie.
            if (unit->thisUnitData.unitCurrentGeneration < lowestGeneration) {
                lowestGeneration = unit->thisUnitData.unitCurrentGeneration;
                lowest = cell;
            }
        }
        return lowest;
    }
    // Kinds outside kUpgradeKinds have no target, so buying one on a full board opens the notice.
    return nullptr;
}

} // namespace battle
