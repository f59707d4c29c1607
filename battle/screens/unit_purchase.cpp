// A shop card's purchase: into a free cell or as an upgrade on a full board, for coins or for a
// rewarded video.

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
#include <battle/screens/unit_purchase.h>
#include <framework/services/ads.h>
#include <framework/services/pop_up.h>
#include <framework/services/store_manager.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/prefs/preference_store.h>

#include <algorithm>

namespace battle {

namespace {

// Buys one unit for the player's army, paid with coins or a rewarded video. purchaseUnit first
// looks for an empty cell in the built level and spawns the unit there; without one, it has the
// unit on the cell chosen by GridNotMerge upgraded through DoMarge. Coins are taken at once by
// payFor, while the video branches finish in callbacks that may run much later and so check the
// board again.
constexpr const char* kCoins = framework::StoreManager::DEFAULT_VIRTUAL_CURENCY;
constexpr int32_t kTutorialStepBuyArcher = 2;
constexpr int32_t kTutorialStepBuySword = 4;
// Both cells are positions in the level view's gridList, so reordering that list moves the
// tutorial's units.
constexpr size_t kTutorialArcherCell = 1;
constexpr size_t kTutorialSwordCell = 13;

// nullptr covers both a missing level controller and a controller without a live level view;
// callers treat the two alike.
TavikLevelView* builtLevel() {
    TavikLevelController* level = TavikController::level();
    return level ? level->currentLevelView.get() : nullptr;
}

// A negative minMergeCharacterLevel must not ask for a generation the kind lacks.
int32_t clampedGeneration(const std::string& unitID, int32_t generation) {
    // With a highest generation of 3, -2 becomes 0 and 5 becomes 3. The inner max keeps the upper
    // bound from falling below 0, since std::clamp is undefined when its bounds are reversed.
    return std::clamp(generation, 0, std::max(catalogueHighestGeneration(unitID), 0));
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
        // The purchase simply ends here; nothing has been charged at this point.
        return;
    }
    const FullBoardNotice notice = fullBoardNotice(tp::systemLanguage());
    popUp->Open("", notice.text, notice.button, "", false, nullptr, nullptr);
}

// Takes the price, counts the unit and refreshes what shows coins and prices.
void payFor(const TavikUnitInfo& card) {
    // The price goes in as a negative amount. The balance is not tested here, so callers must have
    // compared it with card.price first.
    framework::StoreManager::GiveProduct(kCoins, -card.price);
    framework::StoreManager::GiveProduct(card.unitID, 1);
    // Read after the deduction, so the figure shown already has the price taken off.
    BattleScreens::current().updateGameplayCurrency(framework::StoreManager::GetBalance(kCoins));
    if (TavikUIMenu* menu = TavikUIMenu::Instance.get())
        menu->UpdateAllUnitPrice();
}

// The full-board reward: an upgrade of the target's unit when it can still grow.
bool upgradeForVideo(TavikGridView& target, const std::string& unitID) {
    // Tested when the reward arrives, since the unit may have left the cell or reached its highest
    // generation during the video. In that case nothing is counted.
    TavikCommonView* unit = upgradeableUnit(target);
    if (!unit)
        return false;
    framework::StoreManager::GiveProduct(unitID, 1);
    target.DoMarge(unit);
    return true;
}

// The cell the first-run tutorial prescribes for a purchase, or nullptr.
TavikGridView* tutorialCell(const TavikPlayerController& players) {
    // Step 2 gives cell 1 and step 4 gives cell 13; any other step, including the default 0,
    // leaves the choice to the ordinary empty cell.
    const int32_t step =
        players.engine().prefs().getInt(TavikLevelController::LEVEL_TUTORIAL_KEY, 0);
    size_t index = 0;
    if (step == kTutorialStepBuyArcher)
        index = kTutorialArcherCell;
    else if (step == kTutorialStepBuySword)
        index = kTutorialSwordCell;
    else
        return nullptr;
    const TavikLevelView* view = builtLevel();
    // Step 4 needs at least 14 cells. On a smaller grid the caller falls back to the empty cell it
    // already found.
    if (!view || index >= view->gridList.size()) {
        tp::logError(tp::describeOwner(&players) + ": no tutorial cell " + std::to_string(index));
        return nullptr;
    }
    return view->gridList[index].get();
}

} // namespace

void purchaseUnit(TavikPlayerController& players, TavikUnitInfo& card) {
    TavikLevelView* view = builtLevel();
    if (!view) {
        tp::logError(tp::describeOwner(&players) + ": no built level to buy \"" + card.unitID +
                     "\" into");
        return;
    }
    const std::string unitID = card.unitID;
    // Must come before the search for an empty cell, because it can change what stands on the
    // board.
    players.FinishPendingReturns();
    TavikGridView* cell = view->GetAnEmptyGrid();
    // A current maximum of 5 with minMergeCharacterLevel 2 spawns generation 3, if the kind goes
    // that high. The result is kept on the controller because the video callback reads it later.
    players.spawnGeneration = clampedGeneration(unitID, view->CurrentMaxCharacterLevel(unitID) -
                                                            players.minMergeCharacterLevel);
    const bool affordable = framework::StoreManager::GetBalance(kCoins) >= card.price;

    if (cell) {
        if (affordable) {
            payFor(card);
            if (TavikGridView* tutorial = tutorialCell(players)) {
                players.SpawnUnitInPlayerGrid(*tutorial, unitID, players.spawnGeneration, true);
                if (TavikUIMenu* menu = TavikUIMenu::Instance.get())
                    menu->DoNextStep(&card);
                return;
            }
            players.SpawnUnitInPlayerGrid(*cell, unitID, players.spawnGeneration, true);
            return;
        }
        // The board may have changed by the time the reward arrives: the captured cell is used
        // only while it is still empty.
        tp::Handle<TavikPlayerController> buyer = &players;
        // Handles rather than raw pointers, because the controller or the cell may be gone when
        // the video ends; both are tested before use.
        tp::Handle<TavikGridView> captured = cell;
        framework::Ads::ShowRewarded(framework::rewardWhileAlive(
            tp::Handle<TavikUnitInfo>(&card), [buyer, captured](TavikUnitInfo& rewarded) {
                TavikPlayerController* live = buyer.get();
                TavikLevelView* board = builtLevel();
                if (!live || !board)
                    return;
                TavikGridView* into = captured.get();
                if (!into || into->currentStandingPlayer)
                    into = board->GetAnEmptyGrid();
                if (into) {
                    // Clamped again for this card's kind, since another purchase may have
                    // rewritten spawnGeneration in the meantime.
                    rewarded.GetUnitFree(*into,
                                         clampedGeneration(rewarded.unitID, live->spawnGeneration));
                    return;
                }
                // The board filled up during the video, so the reward becomes an upgrade if the
                // chosen unit can still grow.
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
        // Looked up before payFor, so no coins are taken when the unit cannot grow.
        TavikCommonView* unit = upgradeableUnit(*target);
        if (!unit)
            return;
        payFor(card);
        target->DoMarge(unit);
        return;
    }
    // The callback holds its own copy of the unit's id and a handle to the cell, so it does not
    // depend on the card.
    framework::Ads::ShowRewarded(framework::rewardWhileAlive(
        tp::Handle<TavikGridView>(target),
        [unitID](TavikGridView& rewarded) { upgradeForVideo(rewarded, unitID); }));
}

} // namespace battle
