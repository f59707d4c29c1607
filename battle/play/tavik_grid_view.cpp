// A board cell: its highlight, the merge rule, settling and merging units, its saved keys.
#include <battle/play/board_hooks.h>
#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_grid_view.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/play/tavik_marge_controller.h>
#include <battle/play/tavik_player_controller.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/particles/particle_system.h>
#include <platform/prefs/preference_store.h>
#include <platform/render/mesh_renderer.h>
#include <platform/tween/tweens.h>

namespace battle {

namespace {

// Runs one board cell from highlight to save. During a drag UpdateGridSelection decides whether
// the cell accepts the unit and marks a possible merge; on release the unit is either settled,
// which records and saves it, or merged with the one standing here. The saved keys follow the
// occupant: settling writes them, and leaving or merging deletes them. At the next scene start the
// cell reads them back and asks the player controller to spawn that unit again.
constexpr float kMergePopInScale = 0.7f;
constexpr float kMergePopInSeconds = 0.6f;
constexpr float kMergePopInOvershoot = 10;
constexpr int32_t kTutorialStepPlaceOnFrontCell = 3;
constexpr int32_t kTutorialStepMerge = 5;
constexpr const char* kTutorialFrontCell = "Quad (12)";

// Gives nullptr both without a catalogue and for an unknown ID, so callers need a single test.
const margeGen* catalogueEntry(const std::string& unitID) {
    TavikMargeController* catalogue = TavikController::catalogue();
    return catalogue ? catalogue->GetThisUnit(unitID) : nullptr;
}

int32_t storedTutorialStep() {
    return tp::Engine::current().prefs().getInt(TavikLevelController::LEVEL_TUTORIAL_KEY);
}

// The kinds whose merges unlock a generation card.
bool hasGenerationCards(const std::string& unitID) {
    // IDs are matched exactly, spelling included. coinsForHit tests "archar" as well, so renaming
    // the ID has to reach both places and the saved keys.
    return unitID == "archar" || unitID == "sword";
}

} // namespace

void TavikGridView::describe(tp::TypeDecl<TavikGridView>& d) {
    d.field("nonSelectedMat", &TavikGridView::nonSelectedMat)
        .field("selectedMat", &TavikGridView::selectedMat)
        .field("margeSelectedMat", &TavikGridView::margeSelectedMat)
        .field("gridMesh", &TavikGridView::gridMesh)
        .field("isSelected", &TavikGridView::isSelected)
        .field("currentStandingPlayer", &TavikGridView::currentStandingPlayer)
        .field("isCanBeMarged", &TavikGridView::isCanBeMarged)
        .field("newSpawnParticle", &TavikGridView::newSpawnParticle)
        .field("margeParticle", &TavikGridView::margeParticle)
        .field("selectionGlow", &TavikGridView::selectionGlow)
        .field("greenMat", &TavikGridView::greenMat)
        .field("yellowMat", &TavikGridView::yellowMat);
}

void TavikGridView::awake() {
    gridMesh = gameObject().getComponent<tp::MeshRenderer>();
    // Puts the cell into its idle look whatever state the scene was stored in.
    setLook(nonSelectedMat);
    showGlow(false);
}

void TavikGridView::start() {
    tp::PreferenceStore& prefs = tp::Engine::current().prefs();
    // A missing ID key means an empty cell, since UpdateGridData deletes the keys when the
    // occupant leaves.
    if (!prefs.hasKey(idKey()))
        return;
    const std::string unitID = prefs.getString(idKey());
    const int32_t generation = prefs.getInt(genKey(), 0);
    TavikPlayerController* players = TavikController::players();
    if (!players) {
        tp::logError(tp::describeOwner(this) + ": no player controller to restore \"" + unitID +
                     "\"");
        return;
    }
    // The restore sits in start rather than awake because it reaches the player controller through
    // the hub, which registers itself in awake.
    players->SpawnUnitInPlayerGrid(*this, unitID, generation, false);
}

// The result tells the dragging unit whether to adopt this cell: a non-null cell becomes its new
// drop target, while nullptr leaves its earlier target in place. With entering false the cell is
// being left and goes back to idle.
TavikGridView* TavikGridView::UpdateGridSelection(bool entering, TavikCommonView* unit) {
    TavikCommonView* standing = currentStandingPlayer.get();
    if (!entering) {
        // The claim and the saved keys go only when the leaving unit is the occupant. A unit that
        // merely hovered here for a merge must not erase the unit standing on the cell.
        if (standing && standing == unit) {
            currentStandingPlayer = nullptr;
            UpdateGridData(false, unit);
        }
        setLook(nonSelectedMat);
        isCanBeMarged = false;
        showGlow(false);
        return nullptr;
    }
    if (!standing) {
        setLook(selectedMat);
        return this;
    }
    // The unit is still over its own cell, so it is highlighted but nothing has to be adopted.
    if (standing == unit) {
        setLook(selectedMat);
        return nullptr;
    }
    if (CheckForMarge(unit)) {
        // Remembered until release, when settleAfterRelease reads it to choose between settling
        // and merging.
        isCanBeMarged = true;
        setLook(margeSelectedMat);
        showGlow(true);
        return this;
    }
    // Occupied by a unit that cannot merge with this one: the cell refuses, and the dragged unit
    // keeps its last accepted cell.
    setLook(nonSelectedMat);
    showGlow(false);
    return nullptr;
}

bool TavikGridView::CheckForMarge(const TavikCommonView* unit) const {
    // A unit matches its own kind and generation, so without this test it could merge with itself.
    if (unit && currentStandingPlayer.get() == unit)
        return false;
    return CheckForMargeByNotEmpty(unit);
}

bool TavikGridView::CheckForMargeByNotEmpty(const TavikCommonView* unit) const {
    const TavikCommonView* standing = currentStandingPlayer.get();
    if (!standing || !unit)
        return false;
    const auto& mine = standing->thisUnitData;
    const auto& theirs = unit->thisUnitData;
    if (mine.unitID != theirs.unitID || mine.unitCurrentGeneration != theirs.unitCurrentGeneration)
        return false;
    const margeGen* kind = catalogueEntry(mine.unitID);
    // The top generation has nothing to merge into. With a highest generation of 4, two units of
    // generation 3 pass and two of generation 4 are refused.
    return kind && mine.unitCurrentGeneration < kind->highestGeneration();
}

void TavikGridView::UpdateGridData(bool save, const TavikCommonView* unit) {
    tp::PreferenceStore& prefs = tp::Engine::current().prefs();
    // Both keys go together, so no generation is left behind for the next occupant. The unit is
    // not read on this path, which is why DoMarge may pass nullptr.
    if (!save) {
        prefs.deleteKey(idKey());
        prefs.deleteKey(genKey());
        return;
    }
    if (!unit) {
        tp::logError(tp::describeOwner(this) + ": no unit to save");
        return;
    }
    prefs.setString(idKey(), unit->thisUnitData.unitID);
    prefs.setInt(genKey(), unit->thisUnitData.unitCurrentGeneration);
}

void TavikGridView::SetAsSetteled(TavikCommonView* unit) {
    if (!unit) {
        tp::logError(tp::describeOwner(this) + ": no unit to settle");
        return;
    }
    setLook(nonSelectedMat);
    showGlow(false);
    currentStandingPlayer = unit;
    // Saved on every settle, so the stored board matches the occupant as soon as a drag ends.
    UpdateGridData(true, unit);
    if (storedTutorialStep() == kTutorialStepPlaceOnFrontCell &&
        gameObject().name() == kTutorialFrontCell)
        BoardHooks::runAdvanceTutorial();
}

// Replaces the standing and the dropped unit by one of the next generation. Everything the
// replacement needs is looked up before either unit is removed, so a failed lookup returns nullptr
// with both still on the board.
TavikGridView* TavikGridView::DoMarge(TavikCommonView* unit) {
    TavikCommonView* standing = currentStandingPlayer.get();
    if (!standing || !unit) {
        tp::logError(tp::describeOwner(this) + ": nothing to merge");
        return nullptr;
    }
    // Copies: both units are destroyed below.
    const std::string kind = standing->thisUnitData.unitID;
    const int32_t generation = standing->thisUnitData.unitCurrentGeneration;

    if (hasGenerationCards(kind))
        BoardHooks::runShowMergeUI(kind, generation + 1);

    const margeGen* entry = catalogueEntry(kind);
    TavikPlayerController* players = TavikController::players();
    if (!entry || !players) {
        tp::logError(tp::describeOwner(this) + ": no catalogue entry or player controller for \"" +
                     kind + "\"");
        return nullptr;
    }
    // Guards the index below: generation + 1 must exist in the list, and a negative value such as
    // -2 would become a huge index once cast to size_t.
    if (generation < 0 || generation >= entry->highestGeneration())
        return nullptr;
    // Looked up first: without it the two units must stay rather than vanish.
    tp::Engine& engine = tp::Engine::current();
    const tp::TemplateRef& next = entry->unitGenList[static_cast<size_t>(generation) + 1];
    const tp::GameObject* original = engine.findTemplate(next.name);
    if (!original) {
        tp::logError(tp::describeOwner(this) + ": no template \"" + next.name + "\"");
        return nullptr;
    }

    // Each unit is taken off the player controller before its object is destroyed, while the
    // pointer is still good.
    players->RemoveThisPlayer(standing);
    engine.destroy(&standing->gameObject());
    players->RemoveThisPlayer(unit);
    engine.destroy(&unit->gameObject());

    // The cell must read as empty before the new unit arrives. If that unit has a
    // TavikInputHandler, its start finds this cell by ray, claims it and saves the new generation;
    // a cell still held by the old unit would refuse it.
    currentStandingPlayer = nullptr;
    UpdateGridData(false, nullptr);
    isCanBeMarged = false;
    if (auto* particle = margeParticle.get())
        particle->play();

    const tp::Vec3 cell = transform().position();
    // Keeps the template's own rotation and places the unit at height 0, whatever the height of
    // the cell.
    tp::GameObject& merged = engine.instantiate(*original, tp::Vec3(cell.x, 0, cell.z),
                                                original->transform().localRotation());
    // Set at once, so the unit does not depend on the tween's first step for its small size.
    // OutBack then carries it past 1 before it settles there.
    merged.transform().setLocalScale(tp::Vec3(kMergePopInScale));
    tp::tween::scale(merged.transform(), 1, kMergePopInSeconds)
        .from(kMergePopInScale)
        .setEase(tp::Ease::OutBack, kMergePopInOvershoot);
    if (auto* view = merged.getComponent<TavikCommonView>())
        players->PlayerArmy().push_back(view);
    else
        tp::logError(tp::describeOwner(this) + ": \"" + next.name + "\" has no TavikCommonView");

    if (storedTutorialStep() == kTutorialStepMerge)
        BoardHooks::runAdvanceTutorial();
    return this;
}

std::string TavikGridView::idKey() const {
    // The object name is the cell's identity in the store: "Quad (12)" saves under "id_Quad (12)".
    // Renaming a cell orphans its saved unit, and two cells of one name would share a save.
    return "id_" + gameObject().name();
}

std::string TavikGridView::genKey() const {
    return "gen_" + gameObject().name();
}

void TavikGridView::setLook(const tp::AssetRef<tp::Material>& material) {
    if (auto* mesh = gridMesh.get())
        mesh->setMaterial(material);
}

void TavikGridView::showGlow(bool shown) {
    auto* glow = selectionGlow.get();
    if (!glow)
        return;
    // The material matters only while the glow is visible, so hiding leaves it alone.
    if (shown)
        glow->setMaterial(yellowMat);
    glow->setEnabled(shown);
}

} // namespace battle
