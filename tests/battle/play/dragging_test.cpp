// Dragging units over the board with the pointer: moves, merges, refusals and the clamp.

#include <battle/play/board_hooks.h>
#include <platform/core/game_object.h>
#include <platform/render/mesh_renderer.h>

#include <tests/battle/play/board_fixture.h>

#include <algorithm>

namespace battle::test {

namespace {

// Moves stored units over the board with simulated pointer input and checks where they stand,
// which cell holds them and which preference keys remain. A test stores units, loads the board,
// drags, releases, and lets time pass so the unit can settle before the last checks. Checks
// between the drag and the release see the held state, those after it the settled one. Position,
// cell and saved keys are compared together because a move has to change all three in step.
void expectAtCellCentre(const TavikCommonView& unit, int32_t index) {
    const tp::Vec3 p = unit.transform().position();
    EXPECT_NEAR(p.x, kCellX[index], 1e-4f);
    EXPECT_NEAR(p.y, 0, 1e-4f);
    EXPECT_NEAR(p.z, 0, 1e-4f);
}

} // namespace

TEST_F(BoardTest, DragOntoAFreeCellMovesTheUnitAndItsKeys) {
    storeUnit(0, "archar", 1);
    load();
    TavikCommonView* unit = unitOn(0);
    ASSERT_NE(unit, nullptr);

    dragUnitOnto(0, 1);
    // A held unit hangs at y = 2.7 and a settled one stands at y = 0, so this can only be checked
    // before the release.
    EXPECT_NEAR(unit->transform().position().y, 2.7f, 1e-4f);
    EXPECT_FALSE(prefs.hasKey(cell(0).idKey())) << "the old cell forgets the unit on leaving";
    release(cellScreen(1));
    seconds(0.1f);

    expectAtCellCentre(*unit, 1);
    EXPECT_EQ(unitOn(1), unit);
    EXPECT_EQ(unitOn(0), nullptr);
    // Identity and generation are two separate keys. An identity left behind would bring a second
    // unit back on the old cell at the next load.
    EXPECT_FALSE(prefs.hasKey(cell(0).idKey()));
    EXPECT_FALSE(prefs.hasKey(cell(0).genKey()));
    EXPECT_EQ(prefs.getString(cell(1).idKey()), "archar");
    // The fallback of -1 tells a missing key from a stored generation 0.
    EXPECT_EQ(prefs.getInt(cell(1).genKey(), -1), 1);
    EXPECT_EQ(cell(1).gridMesh->material.name, "cell_plain");
}

TEST_F(BoardTest, DragOntoAnEqualUnitMergesIntoTheNextGeneration) {
    storeUnit(0, "sword", 1);
    storeUnit(1, "sword", 1);
    load();
    std::vector<std::pair<std::string, int32_t>> cards;
    BoardHooks::showMergeUI = [&cards](const std::string& id, int32_t g) {
        cards.emplace_back(id, g);
    };
    // Handles instead of raw pointers, because the merge destroys both units. A handle turns false
    // once its object is gone, where a raw pointer would dangle.
    const tp::Handle<TavikCommonView> dragged = unitOn(0);
    const tp::Handle<TavikCommonView> standing = unitOn(1);
    ASSERT_EQ(army().size(), 2u);

    dragUnitOnto(0, 1);
    EXPECT_EQ(cell(1).gridMesh->material.name, "cell_merge");
    EXPECT_TRUE(cell(1).selectionGlow->enabled());
    release(cellScreen(1));
    // Stops at the very frame in which the dragged unit disappears, at most 20 frames on. Waiting
    // a fixed time would let the pop-in run ahead, and the starting scale of 0.7 could no longer
    // be seen below.
    for (int32_t i = 0; i < 20 && dragged; ++i)
        frames(1);

    ASSERT_FALSE(dragged);
    EXPECT_FALSE(standing);
    const std::vector<TavikCommonView*> units = army();
    ASSERT_EQ(units.size(), 1u);
    TavikCommonView& merged = *units.front();
    EXPECT_EQ(merged.thisUnitData.unitID, "sword");
    EXPECT_EQ(merged.thisUnitData.unitCurrentGeneration, 2);
    EXPECT_EQ(merged.gameObject().parent(), nullptr) << "merged units stand at the scene's top";
    EXPECT_FLOAT_EQ(merged.transform().localScale().x, 0.7f);
    EXPECT_EQ(cards, (std::vector<std::pair<std::string, int32_t>>{{"sword", 2}}));

    // The overshoot lies between two rests, 0.7 and 1.0, so the largest scale is gathered frame by
    // frame; the end value alone would not show it.
    float peak = 0;
    for (int32_t i = 0; i < 40; ++i) {
        frames(1);
        peak = std::max(peak, merged.transform().localScale().x);
    }
    EXPECT_GT(peak, 1.0f) << "the pop-in overshoots";
    EXPECT_FLOAT_EQ(merged.transform().localScale().x, 1.0f);
    expectAtCellCentre(merged, 1);
    EXPECT_EQ(unitOn(1), &merged);
    EXPECT_EQ(prefs.getString(cell(1).idKey()), "sword");
    EXPECT_EQ(prefs.getInt(cell(1).genKey(), -1), 2);
    EXPECT_FALSE(prefs.hasKey(cell(0).idKey()));
    EXPECT_FALSE(cell(1).isCanBeMarged);
}

TEST_F(BoardTest, TopGenerationPairDoesNotMerge) {
    // The two units are equal in kind and generation, so nothing but the generation limit can
    // refuse the merge.
    storeUnit(0, "sword", kSwordTopGeneration);
    storeUnit(1, "sword", kSwordTopGeneration);
    load();
    TavikCommonView* dragged = unitOn(0);
    TavikCommonView* standing = unitOn(1);

    dragUnitOnto(0, 1);
    EXPECT_EQ(cell(1).gridMesh->material.name, "cell_plain");
    EXPECT_FALSE(cell(1).selectionGlow->enabled());
    EXPECT_FALSE(cell(1).isCanBeMarged);
    release(cellScreen(1));
    seconds(0.2f);

    // With the merge refused, the dragged unit goes home to cell 0. Leaving a cell deletes its
    // keys, so finding the generation there again shows that the return saves the unit anew.
    expectAtCellCentre(*dragged, 0);
    EXPECT_EQ(unitOn(0), dragged);
    EXPECT_EQ(unitOn(1), standing);
    EXPECT_EQ(army().size(), 2u);
    EXPECT_EQ(prefs.getInt(cell(0).genKey(), -1), kSwordTopGeneration);
    EXPECT_EQ(prefs.getInt(cell(1).genKey(), -1), kSwordTopGeneration);

    // The merge's own guard holds for a caller that skips the test.
    EXPECT_EQ(cell(1).DoMarge(dragged), nullptr);
    // One frame is run so that a unit created or destroyed with a delay would show up in the
    // count.
    frames(1);
    EXPECT_EQ(army().size(), 2u);
    EXPECT_EQ(unitOn(1), standing);
}

TEST_F(BoardTest, DragTargetIsClampedToTheBoard) {
    struct Case {
        const char* name;
        tp::Vec2 screen;
        tp::Vec3 expected;
    };
    // Screen y grows upwards and the middle is {540, 960}. The top left corner {0, 1920} therefore
    // ends at low x and high z, (-13.5, 25.5), the low right point at (7.5, -12.5), and the middle
    // at the origin. The height stays 2.7 throughout.
    const std::vector<Case> cases = {
        // Clear of the card strip along the bottom of the screen.
        {"top left corner", {0, 1920}, {-13.5f, 2.7f, 25.5f}},
        {"right edge, low", {1080, 300}, {7.5f, 2.7f, -12.5f}},
        {"over the middle cell", {540, 960}, {0, 2.7f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Units are restored from the preferences at load, so a unit saved by the case before
        // would otherwise appear in this one.
        prefs.deleteAll();
        storeUnit(1, "sword", 0);
        load();
        TavikCommonView* unit = unitOn(1);
        ASSERT_NE(unit, nullptr);
        const tp::Vec2 start = unitScreen(*unit);
        press(start);
        // The first drag stays on the press point, so the unit is picked up before the pointer
        // sets off for the target.
        dragTo(start, 2);
        dragTo(c.screen, 6);

        const tp::Vec3 p = unit->transform().position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-3f);
        // No cell accepted it on the way, so it goes back home.
        release(c.screen);
        seconds(0.2f);
        expectAtCellCentre(*unit, 1);
        EXPECT_EQ(unitOn(1), unit);
    }
}

TEST_F(BoardTest, UnitsRefuseToBeDraggedWhenTheyMayNot) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing. Each one
        // changes a single flag, so a refusal can be traced to that flag.
        void (*forbid)(TavikLevelController& level, TavikCommonView& unit);
    };
    const std::vector<Case> cases = {
        {"after the fight started",
         [](TavikLevelController& l, TavikCommonView&) { l.startFight = true; }},
        {"outside the merge mode",
         [](TavikLevelController&, TavikCommonView& u) {
             u.inputHandler->isInGenUpdateMode = false;
         }},
        {"an opponent",
         [](TavikLevelController&, TavikCommonView& u) { u.isThisMainPlayer = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.deleteAll();
        storeUnit(0, "sword", 0);
        load();
        TavikCommonView* unit = unitOn(0);
        ASSERT_NE(unit, nullptr);
        ASSERT_TRUE(unit->inputHandler);
        c.forbid(level(), *unit);

        dragUnitOnto(0, 1);
        // Checked with the pointer still down: a refused unit must not even lift, and this helper
        // expects y = 0 rather than 2.7.
        expectAtCellCentre(*unit, 0);
        release(cellScreen(1));
        seconds(0.2f);

        expectAtCellCentre(*unit, 0);
        EXPECT_EQ(unitOn(0), unit);
        EXPECT_EQ(unitOn(1), nullptr);
        EXPECT_EQ(prefs.getString(cell(0).idKey()), "sword");
        EXPECT_FALSE(prefs.hasKey(cell(1).idKey()));
    }
}

TEST_F(BoardTest, ReleaseOverACardAfterADragStillSettlesTheUnit) {
    storeUnit(0, "sword", 0);
    load();
    TavikCommonView* unit = unitOn(0);
    ASSERT_NE(unit, nullptr);

    dragUnitOnto(0, 1);
    // The pointer crosses cell 1, which accepts the unit, and is let go over a card. The unit
    // settles on the last cell that accepted it, not on cell 0 where it came from.
    dragTo(cardScreen(), 2);
    release(cardScreen());
    seconds(0.1f);

    expectAtCellCentre(*unit, 1);
    EXPECT_EQ(unitOn(1), unit);
    EXPECT_EQ(prefs.getString(cell(1).idKey()), "sword");
    EXPECT_EQ(prefs.getInt(cell(1).genKey(), -1), 0);
    EXPECT_FALSE(prefs.hasKey(cell(0).idKey()));

    // After a reload only the saved keys can say where the unit stands. The count of one shows
    // that the old cell kept no copy.
    reload();
    ASSERT_NE(unitOn(1), nullptr);
    EXPECT_EQ(unitOn(1)->thisUnitData.unitID, "sword");
    EXPECT_EQ(unitOn(0), nullptr);
    EXPECT_EQ(army().size(), 1u);
}

TEST_F(BoardTest, APressOnTheInterfaceMovesNoUnit) {
    storeUnit(0, "sword", 0);
    // The drag is the same as in the tests where the unit moves; the covered board is what makes
    // the difference here.
    load({.coverBoard = true});
    TavikCommonView* unit = unitOn(0);
    ASSERT_NE(unit, nullptr);

    dragUnitOnto(0, 1);
    release(cellScreen(1));
    seconds(0.2f);

    expectAtCellCentre(*unit, 0);
    EXPECT_EQ(unitOn(0), unit);
    EXPECT_EQ(prefs.getString(cell(0).idKey()), "sword");
    EXPECT_FALSE(prefs.hasKey(cell(1).idKey()));
}

} // namespace battle::test
