// The cells of the board: highlight while a unit is dragged, the merge rule, the saved keys.

#include <battle/play/board_hooks.h>
#include <platform/render/mesh_renderer.h>

#include <tests/battle/play/board_fixture.h>

namespace battle::test {

namespace {

// Calls the cells' methods directly, without the pointer, and checks highlight, merge rule, saved
// keys and tutorial steps. Most tests walk through a table of cases: wipe the preferences, store
// units, load the board, act on one cell and compare. The wipe matters because units are restored
// from the preferences at load. A cell's standing unit and its two keys are looked at together, as
// they describe the same fact.
struct StoredUnit {
    std::string unitID;
    int32_t generation = 0;
};

std::string materialOf(const TavikGridView& cell) {
    // The placeholder makes a cell without a renderer fail with a readable text instead of a crash
    // on a null pointer.
    return cell.gridMesh ? cell.gridMesh->material.name : "<no renderer>";
}

// Gives false both for a cell without a glow and for one whose glow is switched off.
bool glowShown(const TavikGridView& cell) {
    return cell.selectionGlow && cell.selectionGlow->enabled();
}

} // namespace

TEST_F(BoardTest, UpdateGridSelectionLooksAndDropTargets) {
    // The dragged unit is the "sword" 1 standing on cell 0; cell 2 stays empty.
    struct Case {
        const char* name;
        std::optional<StoredUnit> onCell1;
        int32_t target;
        bool entering;
        int32_t result; // the cell returned, -1 for none
        const char* material;
        bool glow;
        bool canMerge;
        bool unitAfter; // the target still holds a unit, saved under its keys
    };
    // Looks and result are separate matters. A unit's own cell is highlighted but returns no cell,
    // and a cell with a different unit keeps its plain look and returns none either. Only an empty
    // cell or an equal unit makes the cell return itself.
    const std::vector<Case> cases = {
        {"entering an empty cell", std::nullopt, 2, true, 2, "cell_selected", false, false, false},
        {"entering its own cell", std::nullopt, 0, true, -1, "cell_selected", false, false, true},
        {"entering an equal unit", StoredUnit{"sword", 1}, 1, true, 1, "cell_merge", true, true,
         true},
        {"entering another unit", StoredUnit{"archar", 1}, 1, true, -1, "cell_plain", false, false,
         true},
        {"leaving its own cell", std::nullopt, 0, false, -1, "cell_plain", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.deleteAll();
        storeUnit(0, "sword", 1);
        if (c.onCell1)
            storeUnit(1, c.onCell1->unitID, c.onCell1->generation);
        load();
        TavikCommonView* dragged = unitOn(0);
        ASSERT_NE(dragged, nullptr);
        TavikGridView& target = cell(c.target);

        TavikGridView* result = target.UpdateGridSelection(c.entering, dragged);

        EXPECT_EQ(result, c.result < 0 ? nullptr : &cell(c.result));
        EXPECT_EQ(materialOf(target), c.material);
        EXPECT_EQ(glowShown(target), c.glow);
        if (c.glow) {
            EXPECT_EQ(target.selectionGlow->material.name, "glow_yellow");
        }
        EXPECT_EQ(target.isCanBeMarged, c.canMerge);
        // Unit and keys have to agree. Entering an empty cell writes nothing yet, as the unit
        // merely hovers there, whereas leaving its own cell removes the unit and both keys at
        // once.
        EXPECT_EQ(target.currentStandingPlayer.get() != nullptr, c.unitAfter);
        EXPECT_EQ(prefs.hasKey(target.idKey()), c.unitAfter);
        EXPECT_EQ(prefs.hasKey(target.genKey()), c.unitAfter);
    }
}

TEST_F(BoardTest, LeavingACellKeepsAStandingUnitThatIsNotTheDraggedOne) {
    storeUnit(0, "sword", 0);
    storeUnit(1, "sword", 0);
    load();
    TavikCommonView* standing = unitOn(1);
    // Entering first turns on the merge flag and the glow, so that leaving has something to clear.
    ASSERT_TRUE(cell(1).UpdateGridSelection(true, unitOn(0)));

    EXPECT_EQ(cell(1).UpdateGridSelection(false, unitOn(0)), nullptr);

    // Leaving empties a cell only if the dragged unit is the one standing there. Without that
    // distinction, dragging a unit across the board would wipe the units it passes.
    EXPECT_EQ(unitOn(1), standing);
    EXPECT_FALSE(cell(1).isCanBeMarged);
    EXPECT_FALSE(glowShown(cell(1)));
    EXPECT_EQ(prefs.getString(cell(1).idKey()), "sword");
}

TEST_F(BoardTest, CheckForMargeRules) {
    enum class Candidate { unitOnCell0, standingItself, none };
    struct Case {
        const char* name;
        std::optional<StoredUnit> standing; // on cell 1
        std::optional<StoredUnit> onCell0;
        Candidate candidate;
        bool merges;
        bool mergesInPlace; // CheckForMargeByNotEmpty
    };
    // The two checks differ in one row only. For the standing unit itself CheckForMarge says no,
    // so a unit cannot merge with itself, while CheckForMargeByNotEmpty compares kind and
    // generation alone and says yes.
    const std::vector<Case> cases = {
        {"same kind and generation", StoredUnit{"sword", 1}, StoredUnit{"sword", 1},
         Candidate::unitOnCell0, true, true},
        {"different kind", StoredUnit{"sword", 1}, StoredUnit{"archar", 1}, Candidate::unitOnCell0,
         false, false},
        {"different generation", StoredUnit{"sword", 0}, StoredUnit{"sword", 1},
         Candidate::unitOnCell0, false, false},
        {"top generation", StoredUnit{"sword", kSwordTopGeneration},
         StoredUnit{"sword", kSwordTopGeneration}, Candidate::unitOnCell0, false, false},
        {"the standing unit itself", StoredUnit{"sword", 1}, std::nullopt,
         Candidate::standingItself, false, true},
        {"no unit", StoredUnit{"sword", 1}, std::nullopt, Candidate::none, false, false},
        {"an empty cell", std::nullopt, StoredUnit{"sword", 1}, Candidate::unitOnCell0, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.deleteAll();
        if (c.standing)
            storeUnit(1, c.standing->unitID, c.standing->generation);
        if (c.onCell0)
            storeUnit(0, c.onCell0->unitID, c.onCell0->generation);
        load();
        const TavikCommonView* candidate = c.candidate == Candidate::unitOnCell0      ? unitOn(0)
                                           : c.candidate == Candidate::standingItself ? unitOn(1)
                                                                                      : nullptr;
        // A null candidate is intended in the "no unit" row; in the others it would mean that the
        // load did not restore the unit.
        if (c.candidate != Candidate::none) {
            ASSERT_NE(candidate, nullptr);
        }

        EXPECT_EQ(cell(1).CheckForMarge(candidate), c.merges);
        EXPECT_EQ(cell(1).CheckForMargeByNotEmpty(candidate), c.mergesInPlace);
    }
}

TEST_F(BoardTest, RestoresStoredUnitsAndSavesThemAgain) {
    struct Case {
        const char* name;
        // With nullopt only the identity key is stored, and the unit then comes back as generation
        // 0.
        std::optional<int32_t> storedGeneration;
        int32_t generation;
    };
    const std::vector<Case> cases = {
        {"stored generation", 1, 1},
        {"no generation key", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.deleteAll();
        storeUnit(2, "sword", c.storedGeneration);
        load();

        TavikCommonView* unit = unitOn(2);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->thisUnitData.unitID, "sword");
        EXPECT_EQ(unit->thisUnitData.unitCurrentGeneration, c.generation);
        EXPECT_EQ(army(), std::vector<TavikCommonView*>{unit});
        EXPECT_FLOAT_EQ(unit->transform().position().x, kCellX[2]);
        EXPECT_FLOAT_EQ(unit->transform().position().y, 0);
        // The load writes the generation back, so the key exists afterwards even in the case that
        // stored none. With a fallback of -1 a missing key cannot pass for generation 0.
        EXPECT_EQ(prefs.getInt(cell(2).genKey(), -1), c.generation);
        EXPECT_EQ(unitOn(0), nullptr);
        EXPECT_FALSE(prefs.hasKey(cell(0).idKey()));
    }
}

TEST_F(BoardTest, UpdateGridDataWritesAndDeletesBothKeys) {
    storeUnit(0, "archar", 1);
    load();
    TavikGridView& empty = cell(1);

    // The unit passed in stands on cell 0, so the keys follow the cell that is called, not the
    // place of the unit.
    empty.UpdateGridData(true, unitOn(0));
    // The key names are spelled out instead of taken from idKey and genKey, which pins the stored
    // format. Renaming a cell or changing the prefix would cut players off from their saved
    // boards.
    EXPECT_EQ(prefs.getString("id_Quad (1)"), "archar");
    EXPECT_EQ(prefs.getInt("gen_Quad (1)", -1), 1);

    empty.UpdateGridData(false, unitOn(0));
    EXPECT_FALSE(prefs.hasKey("id_Quad (1)"));
    EXPECT_FALSE(prefs.hasKey("gen_Quad (1)"));
    // Deleting for cell 1 must leave the keys of cell 0 alone, although the unit passed in is the
    // one standing there.
    EXPECT_EQ(prefs.getString("id_Quad (0)"), "archar");
}

TEST_F(BoardTest, TutorialAdvancesOnTheFrontCellAndOnAMerge) {
    enum class Step { settleOnCell, mergeOnCell1 };
    struct Case {
        const char* name;
        int32_t tutorialStep;
        Step step;
        int32_t settleCell;
        int32_t advances;
    };
    // Step and action both have to match: step 3 advances on settling on cell 2 but not on cell 1,
    // and step 5 advances on a merge. At step 4 neither action counts. The merge rows do not use
    // settleCell.
    const std::vector<Case> cases = {
        {"settle on the front cell at step 3", 3, Step::settleOnCell, 2, 1},
        {"settle on another cell at step 3", 3, Step::settleOnCell, 1, 0},
        {"settle on the front cell at step 4", 4, Step::settleOnCell, 2, 0},
        {"merge at step 5", 5, Step::mergeOnCell1, 0, 1},
        {"merge at step 4", 4, Step::mergeOnCell1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.deleteAll();
        storeUnit(0, "sword", 1);
        storeUnit(1, "sword", 1);
        load();
        int32_t advances = 0;
        BoardHooks::advanceTutorial = [&advances] { ++advances; };
        // Written after deleteAll, which would erase it, and after the load, so that only the
        // action below meets this step.
        prefs.setInt(TavikLevelController::LEVEL_TUTORIAL_KEY, c.tutorialStep);

        if (c.step == Step::settleOnCell)
            cell(c.settleCell).SetAsSetteled(unitOn(0));
        else
            ASSERT_EQ(cell(1).DoMarge(unitOn(0)), &cell(1));
        // The extra frames give a delayed or repeated call the chance to show up in the count.
        frames(2);

        EXPECT_EQ(advances, c.advances);
        // The hook holds a reference to the local counter, so it has to be removed before the
        // counter goes out of scope.
        BoardHooks::advanceTutorial = nullptr;
    }
}

} // namespace battle::test
