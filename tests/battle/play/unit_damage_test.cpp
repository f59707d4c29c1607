// The damage rules, the bomb's push-off, the coins a hit pays and the unit's canvas.
#include <battle/play/tavik_global_data.h>
#include <platform/maths/rotation.h>
#include <platform/physics/rigidbody.h>
#include <platform/ui/graphic.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tests/battle/play/unit_fight_fixture.h>
#include <tests/support/log_watch.h>

#include <limits>
#include <vector>

namespace battle::test {
namespace {

// Drives ReduceHealth on one unit with another unit as the attacker, then checks the health lost,
// the push, the coins and the unit's canvas. Units come from addUnit and get one frame to start,
// then a test sets the attacker's attack type where the rule depends on it. The hit is applied by
// direct call, so no fight has to run. What the hit decides at once, such as health, death and
// coins, is read straight after it; pushes, animator flags and tweens are read after further
// frames. Table-driven tests share one engine, so each case adds fresh units beside those of
// earlier cases.
class DamageRules : public FightTest {};

// A player's hit gains a tenth (30 becomes 33), an opponent's does not. A block takes the whole
// hit and needs three things together: a target with a shield, a sword or swordShield attack, and
// a draw of at least 0.93. Each unblocked shield row breaks just one of them.
TEST_F(DamageRules, SideBonusAndShieldBlock) {
    enum class Draw { high, low };
    struct Case {
        const char* what;
        bool attackerIsPlayer;
        AttackType attackerType;
        bool targetHasShield;
        Draw draw;
        float healthLost;
        bool blocks;
    };
    const std::vector<Case> cases = {
        {"player side bonus", true, AttackType::sword, false, Draw::high, 33, false},
        {"opponent hit", false, AttackType::sword, false, Draw::high, 30, false},
        {"sword blocked", false, AttackType::sword, true, Draw::high, 0, true},
        {"sword and shield blocked", false, AttackType::swordShield, true, Draw::high, 0, true},
        {"player sword blocked", true, AttackType::sword, true, Draw::high, 0, true},
        {"bow never blocked", false, AttackType::bow, true, Draw::high, 30, false},
        {"club never blocked", true, AttackType::clubber, true, Draw::high, 33, false},
        {"low draw", false, AttackType::sword, true, Draw::low, 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TavikCommonView& attacker =
            addUnit({.player = c.attackerIsPlayer, .position = {0, 0, 0}, .weapon = Weapon::none});
        TavikCommonView& target =
            addUnit({.player = !c.attackerIsPlayer,
                     .position = {0, 0, 2},
                     .weapon = c.targetHasShield ? Weapon::swordShield : Weapon::none});
        frames(1);
        attacker.thisPlayerAttackType = c.attackerType;
        // Seeding has to come directly before the hit. A frame or another draw in between could
        // use up the chosen value and leave the block to chance.
        seedForNextValue([&](float v) { return c.draw == Draw::high ? v >= 0.93f : v < 0.93f; });
        target.healthHandler->ReduceHealth(30, &attacker);
        EXPECT_FLOAT_EQ(100 - target.totalHealth, c.healthLost);
        EXPECT_EQ(target.attackHandler->isBlockingAttack, c.blocks);
        // The handler's flag changes within the hit, but the animator's "block" is read one frame
        // later.
        frames(1);
        EXPECT_EQ(animBool(target, "block"), c.blocks);
        // 0.52 s is 26 frames, 27 with the one above, by which time a block has ended in both the
        // handler and the animator.
        seconds(0.52f);
        EXPECT_FALSE(target.attackHandler->isBlockingAttack);
        EXPECT_FALSE(animBool(target, "block"));
    }
}

// Only the x offset from the bomber is varied. 2.5 gives 8.75 and -4.1 gives -14.35, both past a
// limit, while 2.1 gives 7.35 and -3.9 gives -13.65, both within. With 500 health the plain 30
// could not kill, so a death here comes from the raised hit.
TEST_F(DamageRules, BombPushOffKillsPastTheEdge) {
    struct Case {
        float dx;
        bool dies;
    };
    // (dx x 3.5) past 7.7 or -14 makes the hit 1000.
    for (const Case c : {Case{2.5f, true}, Case{2.1f, false}, Case{1, false}, Case{-4.1f, true},
                         Case{-3.9f, false}}) {
        SCOPED_TRACE(c.dx);
        TavikCommonView& bomber =
            addUnit({.player = false, .position = {0, 0, 0}, .weapon = Weapon::none});
        TavikCommonView& target =
            addUnit({.player = true, .position = {c.dx, 0, 1}, .health = 500});
        frames(1);
        bomber.thisPlayerAttackType = AttackType::bomber;
        target.healthHandler->ReduceHealth(30, &bomber);
        EXPECT_EQ(target.isDead, c.dies);
        if (!c.dies) {
            // The bomber is on the opponent's side, so no tenth is added: 500 - 30.
            EXPECT_FLOAT_EQ(target.totalHealth, 470);
        }
    }
}

// The first bomb moves the target from (0.5, 0, 1) to (1.75, 0, 3.5) and uses up its knock-back.
// The second still costs health but must not move it; another push would carry it to about (6.1,
// 0, 12.25).
TEST_F(DamageRules, OneSurvivableBombKnockBackPerUnit) {
    TavikCommonView& bomber =
        addUnit({.player = true, .position = {0, 0, 0}, .weapon = Weapon::none});
    TavikCommonView& target = addUnit({.player = false, .position = {0.5f, 0, 1}, .health = 500});
    frames(1);
    bomber.thisPlayerAttackType = AttackType::bomber;
    target.healthHandler->ReduceHealth(30, &bomber);
    EXPECT_FALSE(target.healthHandler->isKnockBackReady);
    EXPECT_FLOAT_EQ(target.healthHandler->knockBackFactor, 3.5f);
    seconds(0.6f);
    const tp::Vec3 pushed = target.transform().position();
    EXPECT_NEAR(pushed.x, 1.75f, 1e-3f); // the offset times 3.5, taken as a world position
    EXPECT_NEAR(pushed.z, 3.5f, 1e-3f);

    target.healthHandler->ReduceHealth(30, &bomber);
    seconds(0.6f);
    EXPECT_NEAR(target.transform().position().x, pushed.x, 1e-3f);
    EXPECT_NEAR(target.transform().position().z, pushed.z, 1e-3f);
    // Both hits count in full with the player bonus, 33 each, which leaves 434.
    EXPECT_FLOAT_EQ(target.totalHealth, 500 - 2 * 33);
}

// The offset lies along z alone, so the x limits that raise a hit to 1000 are not crossed and the
// target outlives the hit itself. It dies once the push has carried it past the z limit of 26.
TEST_F(DamageRules, AKnockBackOffTheBoardEndsInAFallAndADeath) {
    TavikCommonView& bomber =
        addUnit({.player = true, .position = {0, 0, 0}, .weapon = Weapon::none});
    TavikCommonView& target = addUnit({.player = false, .position = {0, 0, 7.8f}, .health = 500});
    frames(1);
    bomber.thisPlayerAttackType = AttackType::bomber;
    target.healthHandler->ReduceHealth(30, &bomber); // pushed to z = 27.3
    EXPECT_FALSE(target.isDead);
    seconds(0.6f);
    EXPECT_TRUE(target.isOverrideVelocityOnDead);
    EXPECT_TRUE(target.healthHandler->isKnockBackReady);
    EXPECT_TRUE(target.isDead);
    EXPECT_EQ(target.totalHealth, 0);
    // Death also takes the unit out of its army; it was the one opponent this test added.
    EXPECT_TRUE(players().OpponentArmy().empty());
}

// The hit of 33 exceeds the 20 health, and 2 x 3.5 = 7 stays inside the x limit, so this is an
// ordinary death by damage. Even the shortest throw, 5 times the offset, reaches x = 10, past 7.7.
TEST_F(DamageRules, ALethalBombThrowsTheTargetOffTheBoard) {
    TavikCommonView& bomber =
        addUnit({.player = true, .position = {0, 0, 0}, .weapon = Weapon::none});
    TavikCommonView& target = addUnit({.player = false, .position = {2, 0, 2}, .health = 20});
    frames(1);
    bomber.thisPlayerAttackType = AttackType::bomber;
    target.healthHandler->ReduceHealth(30, &bomber);
    EXPECT_TRUE(target.isDead);
    seconds(1.1f); // the throw lands 5 to 9 times as far: outside
    EXPECT_TRUE(target.isOverrideVelocityOnDead);
    EXPECT_FALSE(target.playerRb->isKinematic);
}

class HitCoins : public FightTest {};

// Pay depends on the level, the attacker's unitID and generation, and the target's side, not on
// the size of the hit. The attacker's side decides only whether the pop-up shows. A hit that kills
// pays nothing.
TEST_F(HitCoins, EverySurvivingOpponentPaysOnlyPlayersSeeThePopUp) {
    struct Case {
        const char* what;
        int32_t levelNo;
        bool attackerIsPlayer;
        const char* attackerID;
        int32_t generation;
        bool targetIsPlayer;
        float damage;
        int32_t paid;
        const char* popUp; // nullptr: none shows
    };
    const std::vector<Case> cases = {
        {"player hit, level 3", 3, true, "sword", 0, false, 30, 24, "$24"},
        {"opponent-side attacker pays too", 3, false, "sword", 0, false, 30, 24, nullptr},
        {"archer halved", 3, true, "archar", 0, false, 30, 12, "$12"},
        {"fixed on level 2", 2, true, "archar", 4, false, 30, 2, "$2"},
        {"a player target pays nothing", 3, false, "sword", 0, true, 30, 0, nullptr},
        {"the killing hit pays nothing", 3, true, "sword", 0, false, 500, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The level number is taken from the preferences, so each case can change the pay without
        // a new hub.
        prefs.setInt(TavikLevelController::LEVEL_NO_KEY, c.levelNo);
        // The counter adds up over hits, so it must be cleared or a case would include the coins
        // of the one before.
        level().currentLevelCoinCounter = 0;
        TavikCommonView& attacker = addUnit({.player = c.attackerIsPlayer,
                                             .position = {0, 0, 0},
                                             .weapon = Weapon::none,
                                             .unitID = c.attackerID,
                                             .generation = c.generation});
        TavikCommonView& target =
            addUnit({.player = c.targetIsPlayer, .position = {0, 0, 2}, .weapon = Weapon::none});
        frames(1);
        target.healthHandler->ReduceHealth(c.damage, &attacker);
        EXPECT_EQ(level().currentLevelCoinCounter, c.paid);
        const auto shown = shownCoinTexts(target);
        // For a killed target only the coin count is checked, not its texts.
        if (c.popUp) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0]->text(), c.popUp);
        } else if (!target.isDead) {
            EXPECT_TRUE(shown.empty());
        }
    }
}

TEST_F(HitCoins, TheCounterSaturates) {
    TavikCommonView& attacker = addUnit({.player = true, .unitID = "sword"});
    TavikCommonView& target = addUnit({.player = false, .position = {0, 0, 2}});
    frames(1);
    // A sword hit of generation 0 pays 24 here, 14 more than the room left, so a plain addition
    // would overflow.
    level().currentLevelCoinCounter = std::numeric_limits<int32_t>::max() - 10;
    target.healthHandler->ReduceHealth(1, &attacker);
    EXPECT_EQ(level().currentLevelCoinCounter, std::numeric_limits<int32_t>::max());
}

class UnitCanvas : public FightTest {};

// The canvas owns a fixed pool of texts. A pop-up that finds none free is dropped, not queued, and
// a text can be used again once its pop-up has ended.
TEST_F(UnitCanvas, PopUpsUseAFreeTextAndReturnIt) {
    TavikCommonView& unit = addUnit({.player = false, .position = {0, 0, 4}, .coinTexts = 2});
    frames(1);
    for (int32_t n : {10, 20, 30})
        unit.scoreHandler->ShowScore(n);
    const auto shown = shownCoinTexts(unit);
    ASSERT_EQ(shown.size(), 2u); // the third found no free text
    EXPECT_EQ(shown[0]->text(), "$10");
    EXPECT_EQ(shown[1]->text(), "$20");
    // No frame has run since the calls, so this is the scale a pop-up starts from before it grows.
    EXPECT_NEAR(shown[0]->transform().localScale().x, 0.2f, 1e-4f);
    seconds(0.3f);
    EXPECT_GT(shown[0]->transform().localScale().x, 0.2f);
    seconds(1.3f);
    EXPECT_TRUE(shownCoinTexts(unit).empty());
    unit.scoreHandler->ShowScore(40);
    EXPECT_EQ(shownCoinTexts(unit).size(), 1u);
}

TEST_F(UnitCanvas, NoAnchorsSkipsThePopUpButPays) {
    TavikCommonView& attacker = addUnit({.player = true, .unitID = "sword"});
    TavikCommonView& target = addUnit({.player = false, .position = {0, 0, 2}, .coinAnchors = 0});
    frames(1);
    // The watch starts after the units have started, so the exact match on one error covers the
    // hit alone.
    tp::test_support::CapturedLog log;
    target.healthHandler->ReduceHealth(10, &attacker);
    EXPECT_THAT(log.errors(), testing::ElementsAre(testing::HasSubstr("no coin anchors")));
    EXPECT_EQ(level().currentLevelCoinCounter, 24);
    EXPECT_TRUE(shownCoinTexts(target).empty());
}

TEST_F(UnitCanvas, HealthBarAndVisibilityFollowTheFight) {
    TavikCommonView& mine = addUnit({.player = true});
    TavikCommonView& theirs = addUnit({.player = false, .position = {0, 0, 6}});
    frames(1);
    EXPECT_EQ(mine.scoreHandler->healthBar->color, mine.scoreHandler->mainPlayerHealthbarColor);
    EXPECT_EQ(theirs.scoreHandler->healthBar->color,
              theirs.scoreHandler->opponentPlayerHealthbarColor);
    tp::GameObject& canvas = *theirs.scoreHandler->playerCanvas;
    EXPECT_FALSE(canvas.activeSelf());

    // Only the level's flag is raised, not the fixture's startFight(), which shows that this flag
    // is enough to make the canvas appear.
    level().startFight = true;
    frames(1);
    EXPECT_TRUE(canvas.activeSelf());
    EXPECT_NEAR(canvas.transform().eulerAngles().y, 0, 1e-3f); // the opponent faces -z

    // The unit is its own attacker, so an opponent-side hit without the bonus takes exactly half
    // of 100. The bar is read after 10 frames.
    theirs.healthHandler->ReduceHealth(50, &theirs);
    seconds(0.2f);
    EXPECT_NEAR(theirs.scoreHandler->healthBar->fillAmount(), 0.5f, 1e-4f);
    // 80 from the remaining 50 would give -30.
    theirs.healthHandler->ReduceHealth(80, &theirs);
    frames(1);
    EXPECT_FALSE(canvas.activeSelf());
    EXPECT_EQ(theirs.totalHealth, 0); // clamped
}

// The canvas keeps one world rotation whatever the unit's heading. The first counter may rise
// while the unit turns but must stand still once it rests.
TEST_F(UnitCanvas, StaysLevelAndIsWorkedOutAgainOnlyWhenTheUnitTurns) {
    TavikCommonView& unit = addUnit({.player = false, .position = {0, 0, 6}});
    level().startFight = true;
    const TavikScoreHandler& score = *unit.scoreHandler;
    tp::Transform& canvas = score.playerCanvas->transform();
    for (float heading : {180.0f, 90.0f, 33.3f}) {
        SCOPED_TRACE(heading);
        const int32_t before = score.canvasTurnsWorkedOut();
        unit.transform().setEulerAngles({0, heading, 0});
        // The body's pose settles within a few steps.
        frames(20);
        const int32_t settled = score.canvasTurnsWorkedOut();
        EXPECT_GT(settled, before);
        // Ten frames at rest must add nothing to the count.
        frames(10);
        EXPECT_EQ(score.canvasTurnsWorkedOut(), settled);
        EXPECT_LT(tp::angleBetween(canvas.rotation(), tp::Quat(1, 0, 0, 0)), 1e-3f);
    }
    // Upright all along: one level turn, converted once.
    EXPECT_EQ(score.canvasTurnConversions(), 1);
}

} // namespace
} // namespace battle::test
