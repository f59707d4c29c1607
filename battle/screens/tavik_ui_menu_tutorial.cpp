// The first-run tutorial on the menu page: the set-up for the stored step and its advance.
// The steps address army entries and cells by position; a missing one skips its effect only.

#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_grid_view.h>
#include <battle/play/tavik_input_handler.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/play/tavik_level_view.h>
#include <battle/play/tavik_player_controller.h>
#include <battle/screens/page_navigator.h>
#include <battle/screens/tavik_ui_menu.h>
#include <battle/screens/tavik_unit_info.h>
#include <framework/services/store_value_text.h>
#include <platform/animation/animator.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>
#include <platform/physics/collider.h>
#include <platform/prefs/preference_store.h>
#include <platform/ui/graphic.h>
#include <platform/ui/selectable.h>

namespace battle {

namespace {

// Runs the menu page's tutorial as a small state machine whose state is a step number kept in the
// preferences. WaitAndCheckForTutorial reads that number and prepares the page for it, while
// DoNextStep carries out the move from one step to the next and stores the new number. Both reach
// cards, army entries and grid cells by fixed position through helpers that give null for a
// missing one. The constants here are therefore tied to the order of the card list and of the
// level's gridList.
constexpr size_t kFrontCell = 12;
constexpr size_t kArcherCell = 1;
constexpr size_t kSwordCell = 13;
constexpr double kTutorialPrice = 2;
constexpr size_t kArcherCard = 0;
constexpr size_t kSwordCard = 1;

int32_t storedStep() {
    return tp::Engine::current().prefs().getInt(TavikLevelController::LEVEL_TUTORIAL_KEY, 0);
}

void storeStep(int32_t step) {
    tp::Engine::current().prefs().setInt(TavikLevelController::LEVEL_TUTORIAL_KEY, step);
}

void setActive(const ObjectRef& object, bool on) {
    if (tp::GameObject* shown = object.get())
        shown->setActive(on);
}

// Null without a level controller and also while the controller holds no view, so callers have to
// allow for both.
TavikLevelView* builtLevel() {
    TavikLevelController* level = TavikController::level();
    return level ? level->currentLevelView.get() : nullptr;
}

// An index past the end is logged, but an entry whose handle is empty comes back as null without a
// log. With two units in the army, index 2 logs and returns null.
TavikCommonView* armyEntry(size_t index) {
    TavikPlayerController* players = TavikController::players();
    if (!players || index >= players->PlayerArmy().size()) {
        tp::logError("TavikUIMenu: the tutorial finds no army entry " + std::to_string(index));
        return nullptr;
    }
    return players->PlayerArmy()[index].get();
}

TavikGridView* cellAt(size_t index) {
    TavikLevelView* view = builtLevel();
    if (!view || index >= view->gridList.size()) {
        tp::logError("TavikUIMenu: the tutorial finds no cell " + std::to_string(index));
        return nullptr;
    }
    return view->gridList[index].get();
}

TavikCommonView* lastArmyEntry() {
    TavikPlayerController* players = TavikController::players();
    if (!players || players->PlayerArmy().empty()) {
        tp::logError("TavikUIMenu: the tutorial finds no bought unit");
        return nullptr;
    }
    return players->PlayerArmy().back().get();
}

// Switches the isInGenUpdateMode flag of the unit's input handler; a unit without a handler is
// left alone.
void setDraggable(size_t armyIndex, bool on) {
    TavikCommonView* unit = armyEntry(armyIndex);
    if (TavikInputHandler* input = unit ? unit->inputHandler.get() : nullptr)
        input->isInGenUpdateMode = on;
}

// Takes null so that a result of cellAt can be passed straight in.
void setCellCollider(TavikGridView* cell, bool on) {
    if (!cell)
        return;
    if (tp::BoxCollider* collider = cell->gameObject().getComponent<tp::BoxCollider>())
        collider->setEnabled(on);
}

} // namespace

tp::Sequence TavikUIMenu::WaitAndCheckForTutorial() {
    // Read once, before the wait: the switch below works on this value even if another step is
    // stored during that frame.
    const int32_t step = storedStep();
    if (step >= kTutorialDone)
        co_return;
    // The cards have priced themselves by then; the set-up overrides them.
    co_await tp::EndOfFrame{};

    showTutorialAnim(true);
    // Locks every unit first, so that step 2 can free entry 0 afterwards. Run after the switch,
    // this loop would lock that entry again.
    if (TavikPlayerController* players = TavikController::players())
        for (const auto& entry : players->PlayerArmy())
            if (TavikCommonView* unit = entry.get())
                if (TavikInputHandler* input = unit->inputHandler.get())
                    input->isInGenUpdateMode = false;

    switch (step) {
    case 1:
        // Step 1 has no cards to offer. It stores 2, and the cards of step 2 come up when the
        // set-up next runs, not in this pass.
        ++TavikLevelController::tutorialCounter;
        setActive(allUnitCardHolder, false);
        showTutorialAnim(false);
        storeStep(2);
        break;
    case 2:
        // The locked card comes first and the offered one last: here the sword card is blocked and
        // the archer card sold for 2.
        setUpCards(kSwordCard, "archar", kArcherCard);
        setDraggable(0, true);
        break;
    case 4:
        setUpCards(kArcherCard, "sword", kSwordCard);
        break;
    default:
        break;
    }
}

// Writes price, label and button directly on the cards. A later UpdatePrice on the offered card
// would work out the chart price again and replace the 2.
void TavikUIMenu::setUpCards(size_t lockedCard, const char* hint, size_t offeredCard) {
    setActive(guidePanel, true);
    gameObject().setActive(true);
    setActive(allUnitCardHolder, true);
    auto card = [this](size_t index) -> TavikUnitInfo* {
        if (index < allUnitInfoList.size())
            return allUnitInfoList[index].get();
        tp::logError(tp::describeOwner(this) + ": the tutorial finds no card " +
                     std::to_string(index));
        return nullptr;
    };
    if (TavikUnitInfo* locked = card(lockedCard))
        if (tp::Button* button = locked->itemButton.get())
            button->setInteractable(false);
    setHint(hint, true);
    if (TavikUnitInfo* offered = card(offeredCard)) {
        offered->price = kTutorialPrice;
        if (tp::Text* label = offered->priceText.get())
            label->setText(UI::changeBigNumToGameStr(kTutorialPrice));
        if (tp::Button* button = offered->itemButton.get())
            button->setInteractable(true);
    }
}

// The step alone decides what happens; the card is ignored. The step is read afresh on each call,
// so two calls starting at step 2 run case 2 and then case 3. The counter rises even when no case
// matches.
void TavikUIMenu::DoNextStep(TavikUnitInfo* /*card*/) {
    ++TavikLevelController::tutorialCounter;
    switch (storedStep()) {
    case 2: {
        ToggelGridCollider(false);
        setHint("archar", false);
        setHint("move", true);
        setActive(playButton, false);
        setActive(guidePanel, false);
        setActive(allUnitCardHolder, false);
        // Stored whether or not the unit and cell below are found, so a missing one does not hold
        // the tutorial at step 2.
        storeStep(3);
        // The bought unit cannot settle by itself with its cell's collider off, so the cell
        // takes it here. It is the army's last entry (entry 1 after a one-unit starting army);
        // with a larger army, entry 1 would save another unit under the cell.
        if (TavikCommonView* bought = lastArmyEntry()) {
            if (TavikInputHandler* input = bought->inputHandler.get())
                input->isInGenUpdateMode = false;
            if (TavikGridView* cell = cellAt(kArcherCell)) {
                cell->currentStandingPlayer = bought;
                cell->UpdateGridData(true, bought);
            }
        }
        break;
    }
    case 3:
        storeStep(4);
        showTutorialAnim(false);
        setActive(cardPanelHolder, false);
        setActive(playButton, true);
        // Locks the two units by position again and, with the next call, gives the cells back the
        // colliders that step 2 switched off.
        setDraggable(0, false);
        setDraggable(1, false);
        ToggelGridCollider(true);
        break;
    case 4:
        storeStep(5);
        setHint("sword", false);
        setHint("merge", true);
        setActive(guidePanel, false);
        setActive(playButton, false);
        setActive(cardPanelHolder, false);
        // Only entry 1 is left free to drag for the merge. With just two units, entry 2 is logged
        // as missing and the other two calls still take effect.
        setDraggable(1, true);
        setDraggable(2, false);
        setDraggable(0, false);
        setCellCollider(cellAt(kSwordCell), true);
        break;
    case 5: {
        storeStep(kTutorialDone);
        setHint("merge", false);
        showTutorialAnim(false);
        tp::PreferenceStore& prefs = engine().prefs();
        // The names used as animator hints above serve as preference keys here. Each gets the
        // count 1 in the store's text form, replacing what it held.
        prefs.setString("archar", framework::formatStoreValue(1));
        prefs.setString("sword", framework::formatStoreValue(1));
        setDraggable(0, true);
        setDraggable(1, true);
        ToggelGridCollider(true);
        setActive(cardPanelHolder, false);
        setActive(playButton, true);
        break;
    }
    default:
        break;
    }
}

// Cell 12 is skipped in both directions, so switching on does not revive its collider either.
void TavikUIMenu::ToggelGridCollider(bool on) {
    TavikLevelView* view = builtLevel();
    if (!view)
        return;
    for (size_t i = 0; i < view->gridList.size(); ++i)
        if (i != kFrontCell)
            setCellCollider(view->gridList[i].get(), on);
}

// The hint is the name of a bool parameter in the animator, so renaming it there means changing
// the strings passed here.
void TavikUIMenu::setHint(const char* hint, bool on) {
    if (tp::Animator* animator = tutorialAnim.get())
        animator->setBool(hint, on);
}

void TavikUIMenu::showTutorialAnim(bool shown) {
    if (tp::Animator* animator = tutorialAnim.get())
        animator->gameObject().setActive(shown);
}

} // namespace battle
