// The level build: board, environment and opponents, the chosen template and the board queries.
#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_grid_view.h>
#include <battle/play/tavik_marge_controller.h>
#include <platform/core/transform.h>

#include <gmock/gmock.h>
#include <tests/battle/play/flow_fixture.h>
#include <tests/support/log_watch.h>
#include <tests/support/vector_expectations.h>

#include <cmath>

namespace battle::test {

namespace {

// The controller's own key constants are used, so the values a test stores and the ones the level
// build reads cannot drift apart.
constexpr const char* kLevels = TavikLevelController::LEVEL_KEY;
constexpr const char* kLevelNo = TavikLevelController::LEVEL_NO_KEY;
constexpr const char* kTutorial = TavikLevelController::LEVEL_TUTORIAL_KEY;

// Takes the actual value first, as the calls below do, and swaps the two for the shared helper,
// which wants the expected one first. Passing them in the helper's order would only mislabel a
// failure.
void expectVecNear(tp::Vec3 actual, tp::Vec3 expected, float tolerance) {
    tp::expectations::expectNear(expected, actual, tolerance);
}

// The tutorial step of 6 is stored because the first load of a run wipes the store of a player who
// has not finished the tutorial. Without it the level index 1 would be gone and Level0 would be
// built instead.
TEST_F(FlowTest, BuildPlacesBoardEnvironmentAndOpponentsInsideTheLevel) {
    load(FlowContent().ints({{kTutorial, 6}, {kLevels, 1}}));
    tp::GameObject* built = root("Level1(Clone)");
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(&view().gameObject(), built);
    // The arena is the first child of the built level. The grid must be its direct child and the
    // environment is looked up from it.
    tp::GameObject& arena = *built->child(0);

    tp::GameObject* grid = view().playerGridHolder.get();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->parent(), &arena);
    expectVecNear(grid->transform().localPosition(), kPlayPositionAt, 1e-5f);
    // One slot per child, in child order; the marker without a cell keeps its slot empty.
    ASSERT_EQ(view().gridList.size(), 5u);
    // Slot numbers and cell names part after the empty slot: slot 1 holds "Quad (1)", but slot 3
    // holds "Quad (2)". Code that works out a slot from a cell's name would be off by one from
    // there on.
    const char* cells[] = {"Quad (0)", "Quad (1)", nullptr, "Quad (2)", "Quad (3)"};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        if (!cells[i]) {
            EXPECT_FALSE(view().gridList[i]);
            continue;
        }
        ASSERT_TRUE(view().gridList[i]);
        EXPECT_EQ(view().gridList[i]->gameObject().name(), cells[i]);
    }

    tp::GameObject* env = arena.find("EnvB(Clone)");
    ASSERT_NE(env, nullptr);
    expectVecNear(env->transform().localPosition(), kEnvHolderAt, 1e-5f);
    // Finding the chosen environment is not enough; the other template must not have been built
    // beside it.
    EXPECT_EQ(arena.find("EnvA(Clone)"), nullptr);
    EXPECT_TRUE(view().winParticle.refersTo(level().winParticle.get()));

    // "sword" generation 2 on spot 4, then generation 0 on spot 1, facing the player's side.
    struct Expected {
        const char* name;
        int32_t spot;
    };
    // The order matters: the list is compared by index, so opponents must be added in the order of
    // their settings, not by spot or generation.
    const Expected opponents[] = {{"Unit_sword_2(Clone)", 4}, {"Unit_sword_0(Clone)", 1}};
    ASSERT_EQ(view().opponentList.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        TavikCommonView& unit = *view().opponentList[i];
        tp::Transform& t = unit.transform();
        EXPECT_EQ(unit.gameObject().name(), opponents[i].name);
        // The spot is compared as a local position, so it only means something under this parent.
        EXPECT_EQ(unit.gameObject().parent(), view().OpponentHolder.get());
        expectVecNear(t.localPosition(), spotAt(opponents[i].spot), 1e-5f);
        expectVecNear(t.forward(), tp::Vec3(0, 0, -1), 1e-5f);
        EXPECT_FALSE(unit.isThisMainPlayer);
    }
    // Compares addresses: the player controller hands out the view's own list, not a copy.
    // Clearing or reordering it on one side is seen at once on the other.
    EXPECT_EQ(&players().OpponentArmy(), &view().opponentList);
}

// Five of the six settings each break one rule, and the last is valid. With generations 0 to 2 and
// spots 0 to 4, the values 3 and 5 are the first past the end and -1 the first before the start. A
// bad setting costs one logged error and must not stop those after it.
TEST_F(FlowTest, BuildSkipsOpponentSettingsItCannotBuild) {
    tp::test_support::CapturedLog log;
    load(FlowContent()
             .opponents(R"([{"UnitID": "giant", "OpponentLevel": 0, "PositionIndex": 0},
                                 {"UnitID": "sword", "OpponentLevel": 3, "PositionIndex": 0},
                                 {"UnitID": "sword", "OpponentLevel": -1, "PositionIndex": 0},
                                 {"UnitID": "sword", "OpponentLevel": 1, "PositionIndex": 5},
                                 {"UnitID": "sword", "OpponentLevel": 1, "PositionIndex": -1},
                                 {"UnitID": "sword", "OpponentLevel": 1, "PositionIndex": 3}])")
             .env(7)
             .ints({{kTutorial, 6}}));
    using testing::HasSubstr;
    // Needs exactly these six errors in any order, so an extra message or a setting reported twice
    // fails too.
    EXPECT_THAT(log.errors(),
                testing::UnorderedElementsAre(
                    HasSubstr("opponent \"giant\" skipped: kind not in the catalogue"),
                    HasSubstr("opponent \"sword\" skipped: generation 3 out of range"),
                    HasSubstr("opponent \"sword\" skipped: generation -1 out of range"),
                    HasSubstr("opponent \"sword\" skipped: spot 5 out of range"),
                    HasSubstr("opponent \"sword\" skipped: spot -1 out of range"),
                    HasSubstr("no environment for type 7")));
    // The survivor is the last setting, generation 1 on spot 3, which shows that the loop went on
    // past the failures.
    ASSERT_EQ(view().opponentList.size(), 1u);
    EXPECT_EQ(view().opponentList[0]->gameObject().name(), "Unit_sword_1(Clone)");
    // Counts the holder's children as well as the list, so a skipped opponent cannot leave a stray
    // object in the scene.
    EXPECT_EQ(view().OpponentHolder->childCount(), 1u);
    // An environment type without a template builds none; the rest of the level stands.
    tp::GameObject& arena = *view().gameObject().child(0);
    EXPECT_EQ(arena.find("EnvA(Clone)"), nullptr);
    EXPECT_EQ(arena.find("EnvB(Clone)"), nullptr);
    EXPECT_EQ(view().gridList.size(), 5u);
}

struct IndexCase {
    const char* name;
    int32_t storedIndex;
    // The cases use -1 for no override; with 3 the stored index is ignored.
    int32_t debugLevel;
    const char* built;
};

class BuiltLevel : public FlowTest, public testing::WithParamInterface<IndexCase> {};

// With four templates the valid indexes are 0 to 3. A stored 5 ends at 3, the last one, and not at
// 5 mod 4 = 1; a stored -4 ends at 0.
TEST_P(BuiltLevel, TheIndexPicksTheTemplateWithinTheList) {
    const IndexCase& c = GetParam();
    load(FlowContent()
             .levels(4)
             .fields("\"debugLevel\": " + std::to_string(c.debugLevel))
             .ints({{kTutorial, 6}, {kLevels, c.storedIndex}}));
    EXPECT_EQ(view().gameObject().name(), c.built);
    // Compares two yes/no answers, so Level0 must be present when it is expected and absent in the
    // other cases. This catches a default level built next to the chosen one.
    EXPECT_EQ(root("Level0(Clone)") != nullptr, std::string(c.built) == "Level0(Clone)");
}

// The lambda turns the name field into the test's name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Indexes, BuiltLevel,
                         testing::Values(IndexCase{"stored", 2, -1, "Level2(Clone)"},
                                         IndexCase{"debugLevelWins", 1, 3, "Level3(Clone)"},
                                         IndexCase{"wrapPastShortList", 5, -1, "Level3(Clone)"},
                                         IndexCase{"negative", -4, -1, "Level0(Clone)"}),
                         [](const auto& p) { return std::string(p.param.name); });

// Entries are compared by address, which tells the first of two entries of the same kind from the
// second even when their contents match. An unknown kind answers null.
TEST_F(FlowTest, CatalogueAnswersTheFirstEntryOfAKind) {
    load(FlowContent().ints({{kTutorial, 6}}));
    const TavikMargeController& catalogue = *TavikController::get()->margeController;
    const margeGen* sword = catalogue.GetThisUnit("sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword, &catalogue.unitList[0]);
    // This is the last valid generation, not a count: 2 means that generations 0, 1 and 2 exist.
    EXPECT_EQ(sword->highestGeneration(), 2);
    EXPECT_EQ(catalogue.GetThisUnit("archar"), &catalogue.unitList[1]);
    EXPECT_EQ(catalogue.GetThisUnit("magic"), nullptr);
}

// Outside the range the answer stays at the nearest end: 25 gives the same 30000 as 20, and -3 the
// same 128 as 0.
TEST_F(FlowTest, PriceDeltaReadsTheChartAtTheLevelNumberClampedTo0To20) {
    load(FlowContent().ints({{kTutorial, 6}}));
    const TavikMargeController& catalogue = *TavikController::get()->margeController;
    const struct {
        int32_t levelNo;
        int32_t delta;
    } cases[] = {{1, 128},    {5, 648},    {12, 5000}, {19, 20000},
                 {20, 30000}, {25, 30000}, {0, 128},   {-3, 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelNo);
        // The number changes without a reload, so the query has to read the store at each call and
        // must not keep the value from the scene start.
        prefs.setInt(kLevelNo, c.levelNo);
        EXPECT_EQ(catalogue.GetUnitPriceIncrementDelta("sword"), c.delta);
    }
    // The code's charts replace whatever the scene held.
    EXPECT_EQ(level().unitBasePriceChart.size(), 23u);
    EXPECT_EQ(level().unitPriceDeltaChart.size(), 22u);
    EXPECT_EQ(level().baseDamageChart.size(), 20u);
}

// With ABS_START set no starting army is placed, so the army comes from the stored id and
// generation pairs alone: a sword of generation 1 on "Quad (0)" and one of generation 2 on "Quad
// (2)".
TEST_F(FlowTest, BoardQueriesFindFreeCellsAndTheHighestGenerationOfAKind) {
    load(FlowContent()
             .ints({{kTutorial, 6}, {"ABS_START", 1}, {"gen_Quad (0)", 1}, {"gen_Quad (2)", 2}})
             .strings({{"id_Quad (0)", "sword"}, {"id_Quad (2)", "sword"}}));
    ASSERT_EQ(players().PlayerArmy().size(), 2u);
    // The restored units stand on their cells once they settle; the board queries read the
    // cells, so stand them there as the settling does.
    for (size_t slot : {size_t{0}, size_t{3}}) {
        // Slots 0 and 3 are "Quad (0)" and "Quad (2)"; the empty slot 2 shifts the second one.
        TavikGridView& cell = *view().gridList[slot];
        // Units are matched to cells by x alone, which works as long as the two cells differ in x.
        for (const auto& unit : players().PlayerArmy())
            if (std::abs(unit->transform().position().x - cell.transform().position().x) < 1e-4f)
                cell.currentStandingPlayer = unit;
    }
    // Slot 0 is taken, so the first free cell in list order is slot 1, although slot 4 is free as
    // well.
    EXPECT_EQ(view().GetAnEmptyGrid(), view().gridList[1].get());
    EXPECT_EQ(view().CurrentMaxCharacterLevel("sword"), 2);
    // A kind that is not on the board answers 0, which is also a valid generation.
    EXPECT_EQ(view().CurrentMaxCharacterLevel("archar"), 0);

    // One unit may stand in for both cells, since the search for a free cell only depends on
    // whether a cell is occupied.
    view().gridList[1]->currentStandingPlayer = players().PlayerArmy()[0];
    view().gridList[4]->currentStandingPlayer = players().PlayerArmy()[0];
    EXPECT_EQ(view().GetAnEmptyGrid(), nullptr); // the marker's empty slot is no cell
}

TEST_F(FlowTest, SpawnPutsTheKindOnTheCellAndRemovalTakesTheFirstMatch) {
    load(FlowContent().ints({{kTutorial, 6}, {"ABS_START", 1}}));
    // ABS_START keeps the starting army away, so the counts below are of this test's own units.
    ASSERT_TRUE(players().PlayerArmy().empty());
    TavikGridView& cell = *view().gridList[3];
    players().SpawnUnitInPlayerGrid(cell, "sword", 1, true);
    {
        // The log is captured only around the two failing calls. Their errors are expected in call
        // order, and neither call may add a unit.
        tp::test_support::CapturedLog log;
        players().SpawnUnitInPlayerGrid(cell, "sword", 9, false);   // no such generation
        players().SpawnUnitInPlayerGrid(cell, "balloon", 0, false); // no such kind
        EXPECT_THAT(
            log.errors(),
            testing::ElementsAre(testing::HasSubstr("\"sword\" has no generation 9"),
                                 testing::HasSubstr("no catalogue entry for unit \"balloon\"")));
    }
    ASSERT_EQ(players().PlayerArmy().size(), 1u);
    TavikCommonView& unit = *players().PlayerArmy()[0];
    EXPECT_EQ(unit.thisUnitData.unitCurrentGeneration, 1);
    EXPECT_EQ(unit.gameObject().parent(), players().mainPlayerHolder.get());
    const tp::Vec3 c = cell.transform().position();
    // The unit takes x and z from the cell, but its height is 0 whatever the cell's own height is.
    expectVecNear(unit.transform().position(), tp::Vec3(c.x, 0, c.z), 1e-5f);
    // The unit appears at 0.6 of its size and has grown to full size 0.7 s later.
    EXPECT_NEAR(unit.transform().localScale().x, 0.6f, 1e-5f);
    seconds(0.7f);
    EXPECT_NEAR(unit.transform().localScale().x, 1.0f, 1e-5f);

    // A null must match no entry and leave the army as it was.
    players().RemoveThisDeadPlayerFromList(nullptr);
    EXPECT_EQ(players().PlayerArmy().size(), 1u);
    players().RemoveThisPlayer(&unit);
    EXPECT_TRUE(players().PlayerArmy().empty());

    // The second opponent is removed on purpose: a removal that just took the front of the list
    // would leave this one behind and fail the last check.
    TavikCommonView* opponent = players().OpponentArmy()[1].get();
    players().RemoveThisFromOpponentList(opponent);
    ASSERT_EQ(view().opponentList.size(), 1u);
    EXPECT_FALSE(view().opponentList[0].refersTo(opponent));
}

} // namespace

} // namespace battle::test
