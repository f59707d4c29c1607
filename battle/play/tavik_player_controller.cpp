// The armies: the starting army, units spawned on cells, removals and the body colliders.
#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_grid_view.h>
#include <battle/play/tavik_input_handler.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/play/tavik_level_view.h>
#include <battle/play/tavik_marge_controller.h>
#include <battle/play/tavik_player_controller.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/particles/particle_system.h>
#include <platform/physics/collider.h>
#include <platform/prefs/preference_store.h>
#include <platform/tween/tweens.h>

#include <algorithm>

namespace battle {

namespace {

// Keeps the two armies and creates units from the catalogue's templates. The player's army is a
// list owned here, while the opponents' list belongs to the built level's view, which start looks
// up and OpponentArmy hands out by reference. Spawning appends to the player's list and the Remove
// methods take single units out again, so the level controller can judge the fight by which list
// is empty. FinishPendingReturns and EnableAllMainPlayersCollider go through the player's units
// and act on their input handlers and colliders.
constexpr float kPopInScale = 0.6f;
// The scale runs from 0.6 to 1 in this many seconds.
constexpr float kPopInSeconds = 0.6f;
constexpr float kPopInOvershoot = 8;

// Erases at most one entry and keeps the order of the rest; a unit that is not listed changes
// nothing. Erasing invalidates iterators, so a loop that may lead here has to run over a copy of
// the list.
void removeFirst(UnitList& list, const TavikCommonView* unit) {
    auto it = std::find_if(list.begin(), list.end(), [unit](const tp::Handle<TavikCommonView>& h) {
        return h.refersTo(unit);
    });
    if (it != list.end())
        list.erase(it);
}

// The catalogue template of a kind at a generation; nullptr (logged) when there is none.
const tp::TemplateRef* unitTemplate(const std::string& unitID, int32_t generation) {
    const TavikMargeController* catalogue = TavikController::catalogue();
    const margeGen* entry = catalogue ? catalogue->GetThisUnit(unitID) : nullptr;
    if (!entry) {
        tp::logError("battle: no catalogue entry for unit \"" + unitID + "\"");
        return nullptr;
    }
    // Checked before the cast and the unchecked index below: with three templates, generations 0
    // to 2 pass and 3 is logged and refused.
    if (generation < 0 || generation > entry->highestGeneration()) {
        tp::logError("battle: unit \"" + unitID + "\" has no generation " +
                     std::to_string(generation));
        return nullptr;
    }
    return &entry->unitGenList[static_cast<size_t>(generation)];
}

} // namespace

void TavikPlayerController::describe(tp::TypeDecl<TavikPlayerController>& d) {
    using P = TavikPlayerController;
    d.field("mainPlayerHolder", &P::mainPlayerHolder)
        .field("opponentPlayerHolder", &P::opponentPlayerHolder)
        .field("playerMat", &P::playerMat)
        .field("opponentMat", &P::opponentMat)
        .field("playerWeaponMat", &P::playerWeaponMat)
        .field("opponentWeaponMat", &P::opponentWeaponMat)
        .field("mainPlayerCommonView", &P::mainPlayerCommonView)
        .field("defaultMainPlayerList", &P::defaultMainPlayerList)
        .field("debugDontGetAttacked", &P::debugDontGetAttacked)
        .field("minMergeCharacterLevel", &P::minMergeCharacterLevel)
        .method("EnableAllMainPlayersCollider", &P::EnableAllMainPlayersCollider);
}

void TavikPlayerController::awake() {
    mainPlayerCommonView.clear();
}

void TavikPlayerController::start() {
    tp::PreferenceStore& prefs = engine().prefs();
    // The marker limits the default army to the first start. The level controller's preference
    // wipe removes this key as well, so the default units are then handed out again.
    if (!prefs.hasKey(kStartMarkerKey)) {
        mainPlayerCommonView.clear();
        prefs.setInt(kStartMarkerKey, 1);
        for (const auto& unit : defaultMainPlayerList) {
            TavikCommonView* view = unit.get();
            if (!view)
                continue;
            view->gameObject().setActive(true);
            mainPlayerCommonView.push_back(view);
        }
    }
    TavikLevelController* level = TavikController::level();
    // The level is built in the level controller's onEnable, so the view is looked up in start and
    // not in awake.
    opponentSource_ = level ? level->currentLevelView : nullptr;
    if (!opponentSource_)
        tp::logError(tp::describeOwner(this) + ": no built level to take the opponents from");
}

// Callers get the live list, so a removal through it is seen by the next win check. Without a view
// they get a stand-by list, emptied on each call so that nothing added to it lasts.
UnitList& TavikPlayerController::OpponentArmy() {
    if (TavikLevelView* view = opponentSource_.get())
        return view->opponentList;
    noOpponents_.clear();
    return noOpponents_;
}

void TavikPlayerController::SpawnUnitInPlayerGrid(TavikGridView& cell, const std::string& unitID,
                                                  int32_t generation, bool popIn) {
    const tp::TemplateRef* ref = unitTemplate(unitID, generation);
    if (!ref)
        return;
    tp::GameObject* unit = engine().instantiate(*ref, mainPlayerHolder.get());
    if (!unit)
        return;
    const tp::Vec3 at = cell.transform().position();
    // Only x and z come from the cell; the unit stands at height 0 whatever the cell's own height.
    // The cell's currentStandingPlayer is not written here.
    unit->transform().setPosition({at.x, 0, at.z});
    if (TavikCommonView* view = unit->getComponent<TavikCommonView>())
        mainPlayerCommonView.push_back(view);
    else
        tp::logError(tp::describeOwner(this) + ": unit \"" + unitID + "\" has no TavikCommonView");
    if (!popIn)
        return;
    // Set before the tween, which starts from the current scale. OutBack carries the unit past
    // full size before it settles at 1; without popIn the template's scale stays.
    unit->transform().setLocalScale(tp::Vec3{kPopInScale});
    if (tp::ParticleSystem* particle = cell.newSpawnParticle.get())
        particle->play();
    tp::tween::scale(unit->transform(), 1, kPopInSeconds)
        .setEase(tp::Ease::OutBack, kPopInOvershoot);
}

void TavikPlayerController::RemoveThisPlayer(TavikCommonView* unit) {
    removeFirst(mainPlayerCommonView, unit);
}

void TavikPlayerController::RemoveThisDeadPlayerFromList(TavikCommonView* unit) {
    removeFirst(mainPlayerCommonView, unit);
}

// Works on the level view's own list through the reference from OpponentArmy, not on a copy.
void TavikPlayerController::RemoveThisFromOpponentList(TavikCommonView* unit) {
    removeFirst(OpponentArmy(), unit);
}

void TavikPlayerController::EnableAllMainPlayersCollider() {
    for (const auto& entry : mainPlayerCommonView) {
        TavikCommonView* unit = entry.get();
        if (!unit)
            continue;
        if (tp::Collider* body = unit->playerCollider.get())
            body->setEnabled(true);
        tp::Collider* drag = nullptr;
        if (TavikInputHandler* input = unit->inputHandler.get())
            drag = input->inputCollider.get();
        // A unit without an input handler, or whose handler has no collider set, falls back to the
        // box collider on its own object.
        if (!drag)
            drag = unit->gameObject().getComponent<tp::BoxCollider>();
        // One collider may serve both purposes; without this comparison the body just enabled
        // above would be switched off again.
        if (drag && drag != unit->playerCollider.get())
            drag->setEnabled(false);
    }
}

void TavikPlayerController::FinishPendingReturns() {
    // Runs over a copy because finishing a return can merge two units, and a merge may take
    // entries out of the army during the loop.
    for (const auto& entry : UnitList(mainPlayerCommonView))
        if (TavikCommonView* unit = entry.get())
            if (TavikInputHandler* input = unit->inputHandler.get())
                input->finishReturn();
}

bool TavikPlayerController::SpawnMainPlayer(const std::string& unitID) {
    TavikLevelController* level = TavikController::level();
    TavikLevelView* view = level ? level->currentLevelView.get() : nullptr;
    // False means there is no built level or no free cell, and nothing is created in either case.
    if (!view || !view->GetAnEmptyGrid())
        return false;
    if (const tp::TemplateRef* ref = unitTemplate(unitID, 0))
        engine().instantiate(*ref, mainPlayerHolder.get());
    return true;
}

} // namespace battle
