// The arena's limits, the coins per hit and their pop-up text, and the choice of targets.
#include <battle/play/arena_bounds.h>
#include <battle/play/tavik_health_handler.h>
#include <battle/play/tavik_player_view.h>
#include <battle/play/tavik_score_handler.h>
#include <platform/physics/rigidbody.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tests/battle/play/unit_fight_fixture.h>
#include <tests/support/log_watch.h>

#include <limits>
#include <string>
#include <vector>

namespace battle::test {
namespace {

// Checks the fight's small rules against tables of inputs and expected results. The bounds, coin
// and text rules are plain functions called without an engine, while the choice of targets needs
// real units and so uses the fight fixture. In this first table the limits themselves count as
// inside, the arena is not symmetric (x from -14 to 7.7, z from -13 to 26), and height is ignored,
// so y = -50 is still inside.
TEST(ArenaBounds, LimitsAreInside) {
    struct Case {
        tp::Vec3 p;
        bool outside;
    };
    const std::vector<Case> cases = {
        {{7.7f, 0, 0}, false},   {{7.71f, 0, 0}, true},   {{-14, 0, 0}, false},
        {{-14.01f, 0, 0}, true}, {{0, 0, 26}, false},     {{0, 0, 26.01f}, true},
        {{0, 0, -13}, false},    {{0, 0, -13.01f}, true}, {{0, -50, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArenaBounds::isOutside(c.p), c.outside) << c.p.x << ", " << c.p.z;
}

// Levels 1 and 2 pay a flat 2, and levels from 19 on pay alike. The archar rows fit the base times
// (generation + 1), then halved: 24 x 1 / 2 = 12 and 24 x 2 / 2 = 24.
TEST(CoinsForHit, Chart) {
    const auto& chart = TavikLevelController::baseDamageValues();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t levelNo;
        int32_t generation;
        const char* id;
        int32_t coins;
    };
    const std::vector<Case> cases = {
        {1, 0, "sword", 2},
        {2, 5, "sword", 2},
        {2, 3, "archar", 2}, // fixed, never halved
        {3, 0, "sword", 24},
        {3, 1, "archar", 24},
        {3, 0, "archar", 12},
        {4, 2, "club", 54},
        {19, 0, "sword", 4500},
        {20, 0, "sword", 4500},
        {25, 0, "sword", 4500},
        {25, 1, "archar", 4500},
        {25, kMax - 1, "sword", kMax}, // saturates instead of wrapping
    };
    for (const auto& c : cases)
        EXPECT_EQ(coinsForHit(c.levelNo, c.generation, c.id, chart), c.coins)
            << "level " << c.levelNo << " gen " << c.generation << " " << c.id;
    // Created after the table has run, so the one expected error belongs to the call with the
    // empty chart, which pays 0.
    tp::test_support::CapturedLog log;
    EXPECT_EQ(coinsForHit(5, 0, "sword", {}), 0);
    EXPECT_THAT(log.errors(), testing::ElementsAre(testing::HasSubstr("the coin chart is empty")));
}

// From 1000 on, the text shows whole thousands, cut off and not rounded: 25999 gives $25K.
TEST(CoinPopUpText, Forms) {
    struct Case {
        int32_t n;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0, "$0"}, {2, "$2"}, {999, "$999"}, {1000, "$1K"}, {1500, "$1K"}, {25999, "$25K"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(coinPopUpText(c.n), c.text) << c.n;
}

class TargetChoice : public FightTest {};

// Only the first place is sure to be the nearest; the rest is not sorted. For 9, 7, 5, 8 the pass
// holds 9, then 7 sends 9 to the end, 5 sends 7 there, and 8 is appended, giving 5, 9, 7, 8. An
// equal distance displaces nothing, so the earlier unit stays ahead.
TEST_F(TargetChoice, NearestFirstTiesToEarlierDeadSkippedDisplacedToTheEnd) {
    struct Case {
        const char* what;
        std::vector<float> z; // enemy positions along z, in army order
        std::vector<bool> dead;
        std::vector<int32_t> order; // expected, as army indices
    };
    const std::vector<Case> cases = {
        {"nearest first", {10, 4, 12}, {false, false, false}, {1, 0, 2}},
        {"tie to the earlier", {5, 5, 9}, {false, false, false}, {0, 1, 2}},
        {"dead skipped", {3, 6, 9}, {true, false, false}, {1, 2}},
        {"each displaced nearest to the end",
         {9, 7, 5, 8},
         {false, false, false, false},
         {2, 0, 1, 3}},
        {"all dead", {3, 4}, {true, true}, {}},
    };
    for (const auto& c : cases) {
        UnitList army;
        for (size_t i = 0; i < c.z.size(); ++i) {
            TavikCommonView& unit =
                addUnit({.player = false, .position = {0, 0, c.z[i]}, .weapon = Weapon::none});
            // Marked dead directly, with no hit or frame, so only the flag can exclude it.
            unit.isDead = c.dead[i];
            army.emplace_back(&unit);
        }
        // The army is passed in, so units left from earlier cases play no part.
        const UnitList got = orderTargets(army, {0, 0, 0});
        // Must stop the test on a mismatch, since the loop below indexes the expected order by the
        // result's size.
        ASSERT_EQ(got.size(), c.order.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(got[i] == army[static_cast<size_t>(c.order[i])]) << c.what << " @" << i;
    }
}

TEST_F(TargetChoice, EachSideReadsTheOtherArmy) {
    TavikCommonView& mine = addUnit({.player = true, .position = {0, 0, -4}});
    TavikCommonView& theirs = addUnit({.player = false, .position = {0, 0, 10}});
    frames(1);
    // Addresses are compared: each view must refer to the controller's own army list, not a copy.
    EXPECT_EQ(mine.playerView->intendedOpponent(), &players().OpponentArmy());
    EXPECT_EQ(theirs.playerView->intendedOpponent(), &players().PlayerArmy());
    ASSERT_EQ(mine.targetOpponentList.size(), 1u);
    EXPECT_EQ(mine.currentTarget(), &theirs);
    EXPECT_EQ(theirs.currentTarget(), &mine);
    // Stays at -1 although the two units stand 14 apart.
    EXPECT_EQ(mine.playerView->nearestDistance, -1);

    // A destroyed enemy is no target.
    engine().destroy(&theirs.gameObject());
    // No frame runs after the destroy, so the update itself has to drop the unit.
    mine.playerView->UpdateOpponentList();
    EXPECT_TRUE(mine.targetOpponentList.empty());
}

} // namespace
} // namespace battle::test
