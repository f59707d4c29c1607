// The fight loop's approach, stand and attack, the berserker's leap, and a unit's death.
#include <battle/play/tavik_global_data.h>
#include <battle/play/tavik_input_handler.h>
#include <battle/play/tavik_player_view.h>
#include <platform/maths/rotation.h>
#include <platform/physics/collider.h>
#include <platform/physics/rigidbody.h>
#include <platform/ui/graphic.h>

#include <gtest/gtest.h>
#include <tests/battle/play/unit_fight_fixture.h>

#include <vector>

namespace battle::test {
namespace {

// Plays out tiny fights and follows approach, stand, attack and death through animator bools,
// rigid bodies and attack counters. Units are placed by hand, startFight sets them going, and
// frames or seconds move time on. The debug flag keeps opponents passive, so the player's unit can
// be measured alone. Where a loop builds several fights, it destroys the units and empties both
// army lists before the next one. The death tests call OnDead directly instead of waiting for a
// blow.
class FightLoop : public FightTest {};

TEST_F(FightLoop, StandsAtTheAttackDistanceAndWalksAHairFarther) {
    struct Case {
        float gap;
        bool walks;
    };
    // The attack distance of 2 is inclusive: at a gap of 2.0 the unit stands and its attack
    // counter runs, while at 2.01 it walks and the counter stays at zero.
    for (const Case c : {Case{2.0f, false}, Case{2.01f, true}}) {
        SCOPED_TRACE(c.gap);
        TavikCommonView& mine = addUnit({.player = true, .position = {0, 0, 0}});
        addUnit({.player = false, .position = {0, 0, c.gap}});
        players().debugDontGetAttacked = true; // the opponent stays put
        startFight();
        frames(1);
        EXPECT_EQ(animBool(mine, "run"), c.walks);
        EXPECT_EQ(mine.playerRb->velocity().z > 0, c.walks);
        EXPECT_EQ(mine.attackHandler->deltaTimeCounter > 0, !c.walks);
        // Start again from an empty board.
        for (auto* army : {&players().PlayerArmy(), &players().OpponentArmy()}) {
            // The objects are destroyed before the list is cleared, since the list is what leads
            // to them. Clearing it alone would leave the units standing in the scene.
            for (auto& unit : *army)
                engine().destroy(&unit->gameObject());
            army->clear();
        }
        frames(1);
    }
}

TEST_F(FightLoop, StubAttacksEndAtOnceWithoutTheAttackBool) {
    for (Weapon weapon : {Weapon::giant, Weapon::magic}) {
        // The opponent is placed 1.5 away, inside the distance of 2 at which a default unit stands
        // and attacks.
        TavikCommonView& mine = addUnit({.player = true, .position = {0, 0, 0}, .weapon = weapon});
        TavikCommonView& theirs = addUnit({.player = false, .position = {0, 0, 1.5f}});
        startFight();
        int32_t attacks = 0;
        float last = 0;
        for (int32_t i = 0; i < 50; ++i) {
            frames(1);
            const float counter = mine.attackHandler->deltaTimeCounter;
            // The counter climbs during the pause and drops when an attack ends, so a value below
            // that of the previous frame marks one finished attack. Equal values count as nothing.
            if (counter < last)
                ++attacks; // each ended attack resets the pause
            last = counter;
            // Read in all 50 frames, so a bool raised for a single frame would be caught too.
            EXPECT_FALSE(animBool(mine, "attack"));
            EXPECT_FALSE(mine.attackHandler->isShooting);
        }
        // Two attacks are the least that show a stub giving the unit back for another round; one
        // alone could also come from a unit that then got stuck.
        EXPECT_GE(attacks, 2);
        EXPECT_EQ(theirs.totalHealth, 100); // the stubs do no damage
        engine().destroy(&mine.gameObject());
        engine().destroy(&theirs.gameObject());
        players().PlayerArmy().clear();
        players().OpponentArmy().clear();
    }
}

TEST_F(FightLoop, BerserkerLeapsOnlyAtItsFirstApproach) {
    TavikCommonView& mine = addUnit(
        {.player = true, .position = {0, 0, 0}, .weapon = Weapon::bresker, .unitID = "berserk"});
    addUnit({.player = false, .position = {0, 0, 10}});
    players().debugDontGetAttacked = true;
    startFight();
    int32_t jumpsStarted = 0;
    bool wasJumping = false;
    bool attackAfterLeap = false;
    // Works on the edges of the jump bool: a change to true counts a leap, and a change to false
    // reads the attack bool in that same frame, when the attack has to follow without a gap.
    for (int32_t i = 0; i < 150; ++i) {
        frames(1);
        const bool jumping = animBool(mine, "jump");
        if (jumping && !wasJumping)
            ++jumpsStarted;
        if (wasJumping && !jumping)
            attackAfterLeap = animBool(mine, "attack");
        wasJumping = jumping;
    }
    // The flag is true here, well after the leap, so it must not be read as "the first attack is
    // still to come".
    EXPECT_TRUE(mine.attackHandler->isFirstAttack);
    EXPECT_EQ(jumpsStarted, 1);
    EXPECT_TRUE(attackAfterLeap);
    EXPECT_GT(mine.transform().position().z, 5);
}

TEST_F(FightLoop, AnOpponentUnderTheDebugFlagNeverActsButIsStillFought) {
    TavikCommonView& mine = addUnit({.player = true, .position = {0, 0, 0}});
    TavikCommonView& theirs = addUnit({.player = false, .position = {0, 0, 12}});
    players().debugDontGetAttacked = true;
    startFight();
    seconds(0.5f);
    // Exact comparison is meant: 12 has an exact float value, and a unit that never acts must not
    // drift at all.
    EXPECT_EQ(theirs.transform().position().z, 12);
    EXPECT_FALSE(animBool(theirs, "run"));
    EXPECT_EQ(theirs.attackHandler->deltaTimeCounter, 0);
    EXPECT_TRUE(animBool(mine, "run"));
    EXPECT_GT(mine.transform().position().z, 0.2f);
}

TEST_F(FightLoop, ARunOnOneHeadingWorksItsTurnOutOnce) {
    TavikCommonView& mine = addUnit({.player = true, .position = {0, 0, 0}});
    addUnit({.player = false, .position = {0, 0, 12}});
    players().debugDontGetAttacked = true;
    startFight();
    seconds(0.5f);
    ASSERT_TRUE(animBool(mine, "run"));
    // The opponent lies straight ahead the whole way, so the heading never changes. A conversion
    // repeated per frame would push this count far above 1 in half a second.
    EXPECT_EQ(mine.attackHandler->facingConversions(), 1);
    EXPECT_EQ(mine.transform().rotation(), tp::eulerToQuat({0, 0, 0}));
}

TEST_F(FightLoop, NothingMovesBeforeTheFightStarts) {
    TavikCommonView& mine = addUnit({.player = true, .position = {0, 0, 0}});
    addUnit({.player = false, .position = {0, 0, 12}});
    frames(1);
    // The opponent list is refreshed by hand so that a unit standing still cannot be explained by
    // its having had no chance to find a target.
    for (const auto& unit : players().PlayerArmy())
        unit->playerView->UpdateOpponentList();
    seconds(0.3f);
    EXPECT_EQ(mine.transform().position().z, 0);
    EXPECT_FALSE(animBool(mine, "run"));
}

TEST_F(FightLoop, HaltsWhenTheLastEnemyDiesMidApproach) {
    struct Case {
        const char* what;
        bool realDeath; // through the damage rules, which end the fight
    };
    for (const Case c : {Case{"killed", true}, Case{"marked dead", false}}) {
        SCOPED_TRACE(c.what);
        // This flag is static and the "killed" case leaves it true. Without the reset the second
        // case would start in a battle already over.
        TavikGlobalData::isBattleOver = false;
        TavikCommonView& mine = addUnit({.player = true, .position = {0, 0, 0}});
        TavikCommonView& theirs = addUnit({.player = false, .position = {0, 0, 12}});
        players().debugDontGetAttacked = true;
        startFight();
        seconds(0.2f);
        // The unit has to be running first; otherwise the checks for a halt would also pass for
        // one that never set off.
        ASSERT_TRUE(animBool(mine, "run"));
        // A blow of 1000 far exceeds the 100 health a unit has here and goes through the damage
        // rules. Setting isDead skips those rules, so the attacker must notice by itself that
        // nobody is left.
        if (c.realDeath)
            theirs.healthHandler->ReduceHealth(1000, &mine);
        else
            theirs.isDead = true;
        // Two frames are allowed for the reaction. The position is taken only then, so the later
        // comparison measures drift after the halt and not the halt itself.
        frames(2);
        const float z = mine.transform().position().z;
        seconds(0.2f);
        EXPECT_FALSE(animBool(mine, "run"));
        EXPECT_EQ(mine.playerRb->velocity(), tp::Vec3(0, 0, 0));
        EXPECT_NEAR(mine.transform().position().z, z, 1e-4f);
        // The two ways to halt leave different traces: a real death ends the battle, while a mere
        // mark makes the attacker kinematic and empties its target list.
        if (c.realDeath) {
            EXPECT_TRUE(TavikGlobalData::isBattleOver);
        } else {
            EXPECT_TRUE(mine.playerRb->isKinematic);
            EXPECT_TRUE(mine.targetOpponentList.empty());
        }
        engine().destroy(&mine.gameObject());
        engine().destroy(&theirs.gameObject());
        players().PlayerArmy().clear();
        players().OpponentArmy().clear();
    }
}

class UnitDeath : public FightTest {};

TEST_F(UnitDeath, LeavesItsArmyAndCallsTheGameOverCheck) {
    TavikCommonView& mine = addUnit({.player = true, .position = {0, 0, 0}});
    TavikCommonView& first = addUnit({.player = false, .position = {2, 0, 8}, .generation = 1});
    TavikCommonView& second = addUnit({.player = false, .position = {-2, 0, 8}});
    frames(1);

    // No frame is run from here to the end of the test, so what is checked below has to happen
    // inside OnDead itself.
    first.OnDead();
    EXPECT_TRUE(first.isDead);
    EXPECT_FALSE(first.isReadyToShoot);
    EXPECT_TRUE(first.playerRb->isKinematic);
    EXPECT_FALSE(first.playerCollider->enabled());
    EXPECT_TRUE(animBool(first, "dead"));
    EXPECT_FALSE(first.scoreHandler->playerCanvas->activeSelf());
    ASSERT_EQ(players().OpponentArmy().size(), 1u);
    EXPECT_EQ(players().OpponentArmy()[0].get(), &second);
    ASSERT_EQ(shownCoinTexts(first).size(), 1u);
    EXPECT_EQ(shownCoinTexts(first)[0]->text(), "$100"); // 50 a generation, from 50
    // One opponent still stands, so the check made by this death must not end the battle yet.
    EXPECT_FALSE(TavikGlobalData::isBattleOver);

    // Repeating a death is harmless: the army stays, only the pop-up shows again.
    first.OnDead();
    EXPECT_EQ(players().OpponentArmy().size(), 1u);
    EXPECT_EQ(shownCoinTexts(first).size(), 2u);

    second.OnDead();
    EXPECT_TRUE(players().OpponentArmy().empty());
    EXPECT_TRUE(TavikGlobalData::isBattleOver); // the check saw a won fight

    // A player unit leaves the player's army and shows no pop-up.
    mine.OnDead();
    EXPECT_TRUE(players().PlayerArmy().empty());
    EXPECT_TRUE(shownCoinTexts(mine).empty());
}

TEST_F(UnitDeath, FallsOffOnlyPastTheArenaEdge) {
    struct Case {
        float x;
        bool falls;
    };
    // The edge at x = 7.7 still belongs to the arena: at 7.7 the dead unit stays where it is, at
    // 7.71 it falls.
    for (const Case c : {Case{7.7f, false}, Case{7.71f, true}}) {
        SCOPED_TRACE(c.x);
        // The drag collider is asked for because a fall has to switch it off, which is read
        // through inputHandler below.
        TavikCommonView& unit =
            addUnit({.player = true, .position = {c.x, 0, 0}, .dragCollider = true});
        unit.OnDead(); // before the per-frame check can see it

        EXPECT_EQ(unit.isOverrideVelocityOnDead, c.falls);
        // A kinematic body ignores gravity. The unit that falls must therefore stay dynamic, while
        // one that dies inside the arena is frozen in place.
        EXPECT_EQ(unit.playerRb->isKinematic, !c.falls);
        if (c.falls) {
            EXPECT_TRUE(unit.playerRb->useGravity);
            EXPECT_EQ(unit.playerRb->constraints, tp::kConstraintsNone);
            EXPECT_FALSE(unit.inputHandler->inputCollider->enabled());
        }
        frames(5);
        EXPECT_EQ(unit.transform().position().y < -0.01f, c.falls);
    }
}

} // namespace
} // namespace battle::test
