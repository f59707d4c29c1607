// Each weapon's attack: its timing, its particles, the weapon's drop and missing scene data.
#include <battle/play/stub_handlers.h>
#include <battle/play/tavik_health_handler.h>
#include <platform/maths/rotation.h>
#include <platform/particles/particle_system.h>
#include <platform/physics/collider.h>
#include <platform/physics/rigidbody.h>

#include <gmock/gmock.h>
#include <tests/battle/play/weapon_fixture.h>
#include <tests/support/log_watch.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

namespace battle::test {

namespace {

// Each wait resumes in the first frame at or after its end, so two waits may lag two frames.
constexpr float kTimeTolerance = 0.025f;

// What happened during one attack, in seconds from its start.
struct Timeline {
    std::vector<float> damage;    // the target lost health
    std::vector<float> particles; // the hit particle started playing
    float launch = -1;
    float end = -1; // ShootDone
};

// ASSERT_EQ leaves only this helper, so a wrong count stops the index loop before it reads past
// the shorter list, while the calling test goes on with its other checks.
void expectTimes(const std::vector<float>& expected, const std::vector<float>& actual,
                 const char* what) {
    ASSERT_EQ(expected.size(), actual.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(expected[i], actual[i], kTimeTolerance) << what << " " << i;
}

class WeaponAttackTest : public WeaponTest {
protected:
    // Starts one attack and samples the units after each frame. An event gets the time at the end
    // of the frame that showed it, so a hit in the 85th frame reads 0.85. Two losses of health
    // within one frame would count as one.
    Timeline record(TavikCommonView& attacker, TavikCommonView& target, float wait, float seconds) {
        Timeline line;
        MeleeWeaponHandler* hand = melee(attacker);
        RangedWeaponHandler* shooter = ranged(attacker);
        float health = target.totalHealth;
        bool playing = false;
        attack(attacker, target, wait);
        // The slack of 1e-4 keeps the last frame when the float product lands just above
        // `seconds`: for 1.05 s the loop runs 105 frames.
        for (int32_t i = 1; i * kFrame <= seconds + 1e-4f; ++i) {
            frames(1);
            const float now = static_cast<float>(i) * kFrame;
            if (target.totalHealth < health)
                line.damage.push_back(now);
            health = target.totalHealth;
            // A ranged attacker has no melee handler, so its particle is null here and its list
            // stays empty.
            tp::ParticleSystem* particle = hand ? hand->hitParticle.get() : nullptr;
            const bool nowPlaying = particle && particle->isPlaying();
            // Only the change from stopped to playing is noted, so a particle that plays over many
            // frames gives one entry. The berserker's second entry at 1.3 s needs at least one
            // sampled frame in which the particle had stopped.
            if (nowPlaying && !playing)
                line.particles.push_back(now);
            playing = nowPlaying;
            // The negative start value doubles as "not seen yet": the first frame with a flying
            // projectile is kept and later ones are ignored. A launch or end that never comes
            // stays -1, which the tables use as the expected value.
            if (line.launch < 0 && shooter && shooter->shotProjectile &&
                shooter->shotProjectile->isShoot)
                line.launch = now;
            if (line.end < 0 && !loop(attacker).isShooting)
                line.end = now;
        }
        return line;
    }
};

// The last rows separate the release delay from the wait. With a wait of 1 s, a thrower that
// releases at 0.5 s still ends at 1.0 s, but one that releases at 1.4 s ends at 1.8 s. For the
// bow, balloon and spear rows the launch falls at the end of the wait.
TEST_F(WeaponAttackTest, EachFamilyStrikesAndEndsOnItsOwnClock) {
    struct Case {
        Kind kind;
        float wait;
        float releaseDelay;
        std::vector<float> damage;
        std::vector<float> particles;
        float launch;
        float end;
    };
    const std::vector<Case> cases = {
        {Kind::sword, 1.0f, 0, {0.85f}, {0.85f}, -1, 1.0f},
        {Kind::swordShield, 1.0f, 0, {0.85f}, {0.85f}, -1, 1.0f},
        {Kind::clubber, 1.0f, 0, {0.8f}, {0.8f}, -1, 1.0f},
        {Kind::bresker, 1.0f, 0, {0.65f}, {0.65f, 1.3f}, -1, 1.6f},
        {Kind::bomb, 1.0f, 0, {1.0f}, {}, -1, 1.15f},
        // A wait shorter than the strike delay does not bring the strike forward.
        {Kind::sword, 0.5f, 0, {0.85f}, {0.85f}, -1, 1.2f},
        {Kind::bow, 1.0f, 0, {}, {}, 1.0f, 1.0f},
        {Kind::balloon, 1.0f, 0, {}, {}, 1.0f, 1.0f},
        {Kind::spear, 1.0f, 0, {}, {}, 1.0f, 1.0f},
        {Kind::stone, 1.0f, 0.5f, {}, {}, 0.5f, 1.0f},
        {Kind::poison, 1.0f, 0.5f, {}, {}, 0.5f, 1.0f},
        {Kind::stone, 1.0f, 1.4f, {}, {}, 1.4f, 1.8f},
        {Kind::poison, 1.0f, 1.4f, {}, {}, 1.4f, 1.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kindName(c.kind)) + " wait " + std::to_string(c.wait) + " delay " +
                     std::to_string(c.releaseDelay));
        // Far enough that a projectile lands only after the attack has ended.
        const float range = isRanged(c.kind) ? 20.0f : 2.0f;
        TavikCommonView& attacker = addUnit({c.kind, true, {0, 0.05f, 0}, 1000, c.releaseDelay});
        TavikCommonView& target = addUnit({Kind::giant, false, {0, 0.05f, range}});
        frames(1);
        refreshTargets();
        // Recording runs five frames past the expected end, twice the tolerance, so an end that
        // comes slightly late is still stamped instead of being left at -1.
        const Timeline line = record(attacker, target, c.wait, c.end + 0.05f);
        expectTimes(c.damage, line.damage, "damage");
        expectTimes(c.particles, line.particles, "hit particle");
        EXPECT_NEAR(c.launch, line.launch, kTimeTolerance);
        EXPECT_NEAR(c.end, line.end, kTimeTolerance);
        engine().destroy(&attacker.gameObject());
        engine().destroy(&target.gameObject());
        // Both lists are emptied along with the units, so that refreshTargets in the next case
        // works with that case's pair alone.
        players_->PlayerArmy().clear();
        levelView_->opponentList.clear();
        frames(1);
    }
}

// No frame runs before the check, so the kind has to be written by the time addUnit returns. It
// also has to come after addUnit has stored its own poison value, or that value would cover it.
TEST_F(WeaponAttackTest, EachWeaponWritesItsAttackKind) {
    struct Case {
        Kind kind;
        AttackType written;
    };
    // The berserker counts as a clubber and the poison thrower as a stone thrower; the stubs
    // keep the template's value (the fixture's is poison).
    const std::vector<Case> cases = {
        {Kind::clubber, AttackType::clubber},
        {Kind::sword, AttackType::sword},
        {Kind::swordShield, AttackType::swordShield},
        {Kind::bow, AttackType::bow},
        {Kind::bomb, AttackType::bomber},
        {Kind::bresker, AttackType::clubber},
        {Kind::spear, AttackType::spearman},
        {Kind::balloon, AttackType::balloon},
        {Kind::stone, AttackType::stone},
        {Kind::poison, AttackType::stone},
        {Kind::giant, AttackType::poison},
        {Kind::magic, AttackType::poison},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kindName(c.kind));
        EXPECT_EQ(c.written, addUnit({c.kind}).thisPlayerAttackType);
    }
}

// No frame runs between the attack and the check. The attack helper sets isShooting, so the stub
// has to clear it inside ShootNow itself, and the target keeps the default 1000 health.
TEST_F(WeaponAttackTest, StubAttacksEndInTheFrameTheyStart) {
    for (Kind kind : {Kind::giant, Kind::magic}) {
        TavikCommonView& unit = addUnit({kind});
        TavikCommonView& target = addUnit({Kind::giant, false, {0, 0.05f, 2}});
        frames(1);
        attack(unit, target);
        EXPECT_FALSE(loop(unit).isShooting) << kindName(kind);
        EXPECT_EQ(1000, target.totalHealth);
    }
}

TEST_F(WeaponAttackTest, MeleeSetUpHoldsTheWeaponAndColoursBySide) {
    TavikCommonView& player = addUnit({Kind::sword, true});
    TavikCommonView& opponent = addUnit({Kind::sword, false, {0, 0.05f, 4}});
    MeleeWeaponHandler& mine = *melee(player);
    MeleeWeaponHandler& theirs = *melee(opponent);
    // The gradients are set after the units are built but before the first frame, because the
    // set-up in that frame copies them to the swing particle. With a single key each, the red
    // channel tells them apart: 0 for the player's green, 1 for the opponent's red.
    mine.playerGradient.colorKeys = {{{0, 1, 0, 1}, 0}};
    theirs.opponentGradient.colorKeys = {{{1, 0, 0, 1}, 0}};
    frames(1);

    // A held weapon neither collides nor falls: its collider is off and its body kinematic.
    // LooseWeapon turns both around, as the drop test below checks.
    EXPECT_FALSE(mine.weaponCollider->enabled());
    EXPECT_TRUE(mine.weaponBody->isKinematic);
    EXPECT_TRUE(mine.swingParticle->colorOverLifetime.enabled);
    EXPECT_EQ(0, mine.swingParticle->colorOverLifetime.color.evaluate(0).r);
    EXPECT_EQ(1, theirs.swingParticle->colorOverLifetime.color.evaluate(0).r);
    ASSERT_TRUE(mine.hitParticle && theirs.hitParticle);
    // The "(Clone)" ending shows that each unit holds a copy, and the rest of the name tells which
    // side's template it was made from.
    EXPECT_EQ("HitPlayer(Clone)", mine.hitParticle->gameObject().name());
    EXPECT_EQ("HitOpponent(Clone)", theirs.hitParticle->gameObject().name());
}

TEST_F(WeaponAttackTest, EachMeleeUnitOwnsItsHitParticle) {
    struct Case {
        Kind kind;
        float scale;
        float startRotation; // the registry template's is 45
    };
    // A 45 means that the copy keeps the template's rotation, a 0 that the weapon overwrites it.
    // The order matters: the clubber comes after a sword-shield unit that set 0 and still expects
    // 45, so the change must have reached only the copy and not the shared template.
    const std::vector<Case> cases = {{Kind::sword, 1.7f, 45},
                                     {Kind::swordShield, 1.7f, 0},
                                     {Kind::clubber, 1.0f, 45},
                                     {Kind::bresker, 1.6f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(kindName(c.kind));
        TavikCommonView& unit = addUnit({c.kind});
        frames(1);
        tp::ParticleSystem& particle = *melee(unit)->hitParticle;
        EXPECT_EQ(&unit.gameObject(), particle.gameObject().parent());
        EXPECT_NEAR(c.scale, particle.transform().localScale().y, 1e-5f);
        EXPECT_EQ(c.startRotation, particle.startRotation.max);
        // The comparison uses the world rotation, so it holds only while the unit itself is
        // unturned, as it is here before any attack.
        EXPECT_NEAR(0.0f, tp::angleBetween(tp::Quat(1, 0, 0, 0), particle.transform().rotation()),
                    1e-3f);
    }
    EXPECT_EQ(nullptr, melee(addUnit({Kind::bomb}))->hitParticle.get());
}

TEST_F(WeaponAttackTest, ShieldDefenceParticleSitsAtItsAnchor) {
    TavikCommonView& unit = addUnit({Kind::swordShield, false});
    frames(1);
    // The cast is unchecked and relies on the unit being built as Kind::swordShield, whose melee
    // handler is of this type.
    auto& shield = static_cast<TavikSwordShieldHandler&>(*melee(unit));
    ASSERT_TRUE(shield.shieldParticle);
    tp::GameObject& defence = shield.shieldParticle->gameObject();
    EXPECT_EQ("HitOpponent(Clone)", defence.name());
    // The copy hangs under the anchor with no offset of its own, so it follows the shield rather
    // than the unit's root.
    EXPECT_EQ(shield.shieldParticlePos.get(), defence.parent());
    EXPECT_NEAR(0.0f, glm::length(defence.transform().localPosition()), 1e-5f);
    EXPECT_NEAR(0.5f, defence.transform().localScale().x, 1e-5f);
    EXPECT_FALSE(shield.leftHandWeaponCol->enabled());
    EXPECT_TRUE(shield.leftHandWeaponRb->isKinematic);
}

// The hit particle starts as a child of its unit, as the ownership test shows. The clubber's
// leaves that parent during the attack, so moving the unit afterwards must not carry it along.
TEST_F(WeaponAttackTest, ClubberParticleStaysWhereItLastPlayed) {
    TavikCommonView& clubber = addUnit({Kind::clubber});
    TavikCommonView& target = addUnit({Kind::giant, false, {0, 0.05f, 2}});
    frames(1);
    attack(clubber, target);
    // This is 1.01 s, one frame past the default wait and well after the strike at 0.8 s.
    frames(101);
    tp::GameObject& particle = melee(clubber)->hitParticle->gameObject();
    EXPECT_EQ(nullptr, particle.parent());
    const tp::Vec3 played = particle.transform().position();
    EXPECT_NEAR(2.0f, played.z, 1e-4f);
    // A particle still attached to the unit would follow this step to x = 3, while a free one
    // keeps its old x.
    clubber.gameObject().transform().setPosition({3, 0.05f, 0});
    frames(2);
    EXPECT_NEAR(played.x, particle.transform().position().x, 1e-4f);
}

TEST_F(WeaponAttackTest, BerserkerSecondStrikeShowsOnADeadTargetWithoutDamage) {
    TavikCommonView& berserker = addUnit({Kind::bresker});
    // With 20 health the target dies from the first strike, so the second one meets a dead unit.
    TavikCommonView& target = addUnit({Kind::giant, false, {0, 0.05f, 2}, 20});
    frames(1);
    refreshTargets();
    attack(berserker, target);
    // At 0.7 s the first strike at 0.65 s is over and the second at 1.3 s is still to come.
    frames(70);
    EXPECT_TRUE(target.isDead);
    // Moved away after the first strike, the particle comes back for the second one.
    tp::Transform& particle = melee(berserker)->hitParticle->transform();
    particle.setPosition({99, 99, 99});
    frames(65); // 1.35 s
    EXPECT_NEAR(0.0f,
                glm::distance(target.attackPoint->transform().position(), particle.position()),
                1e-4f);
    // Health stands at exactly 0 after both strikes: the first takes it no lower than zero and the
    // second takes nothing more.
    EXPECT_EQ(0, target.totalHealth);
}

TEST_F(WeaponAttackTest, MeleeAttackerThatDiesMidSwingStillStrikesAndEnds) {
    TavikCommonView& sword = addUnit({Kind::sword});
    TavikCommonView& target = addUnit({Kind::giant, false, {0, 0.05f, 2}});
    frames(1);
    refreshTargets();
    attack(sword, target);
    // The attacker has to die before its strike is due: 0.4 s is short of the sword's 0.85 s. The
    // 62 frames after its death reach 1.02 s, past both the strike and the end at 1.0 s.
    frames(40);
    sword.healthHandler->ReduceHealth(5000, &target);
    ASSERT_TRUE(sword.isDead);
    frames(62);
    EXPECT_LT(target.totalHealth, 1000);
    EXPECT_FALSE(loop(sword).isShooting);
}

TEST_F(WeaponAttackTest, BombBlastIsAFreeCopyShownAtTheStrike) {
    TavikCommonView& bomb = addUnit({Kind::bomb});
    TavikCommonView& target = addUnit({Kind::giant, false, {0, 0.05f, 2}});
    frames(1);
    refreshTargets();
    attack(bomb, target);
    tp::GameObject* blast = engine().find("Blast(Clone)");
    EXPECT_EQ(nullptr, blast) << "hidden until the strike";
    bomb.transform().setPosition({1, 0.05f, 0}); // the blast goes where the unit is then
    // The bomb strikes at 1.0 s, so 1.01 s leaves one frame for the blast to appear.
    frames(101);
    blast = engine().find("Blast(Clone)");
    ASSERT_NE(nullptr, blast);
    EXPECT_EQ(nullptr, blast->parent());
    EXPECT_NEAR(1.5f, blast->transform().localScale().x, 1e-5f);
    // The held blast is a child and moved with the unit, so its world position is where the copy
    // belongs. Comparing the two spares the test from working out the child's offset or the unit's
    // heading.
    const tp::Vec3 held = melee(bomb)->gameObject().find("Blast")->transform().position();
    EXPECT_NEAR(0.0f, glm::distance(held, blast->transform().position()), 1e-4f);
    // The blast was shown at about 1.0 s, so its 5 s run out near 6.0 s. These frames bring the
    // clock to 6.11 s.
    frames(510);
    EXPECT_EQ(nullptr, engine().find("Blast(Clone)")) << "gone 5 s after it was shown";
}

TEST_F(WeaponAttackTest, LoosingTheWeaponDropsItOnceAndOnlyOnce) {
    for (Kind kind : {Kind::sword, Kind::swordShield, Kind::bow}) {
        SCOPED_TRACE(kindName(kind));
        // The count is read before addUnit raises it, so the three units stand at x = 0, -3 and
        // -6. The spacing keeps a dropped weapon away from the units of the other rounds.
        TavikCommonView& unit =
            addUnit({kind, true, {-3.0f * static_cast<float>(unitCount_), 0.05f, 0}});
        frames(1);
        tp::Collider* collider =
            melee(unit) ? melee(unit)->weaponCollider.get() : ranged(unit)->weaponCollider.get();
        tp::Rigidbody* body =
            melee(unit) ? melee(unit)->weaponBody.get() : ranged(unit)->weaponBody.get();
        // The state is checked after both calls, so a second call that attached the weapon again
        // or froze it would show below.
        loop(unit).LooseWeapon();
        loop(unit).LooseWeapon();
        EXPECT_EQ(nullptr, collider->gameObject().parent());
        EXPECT_TRUE(collider->enabled());
        EXPECT_FALSE(body->isKinematic);
        if (kind == Kind::swordShield) {
            auto& shield = static_cast<TavikSwordShieldHandler&>(*melee(unit));
            // The shield hand differs from the main weapon: its body and collider become active
            // too, but the object stays a child of the unit.
            EXPECT_FALSE(shield.leftHandWeaponRb->isKinematic);
            EXPECT_TRUE(shield.leftHandWeaponCol->enabled());
            EXPECT_EQ(&unit.gameObject(), shield.leftHandWeaponCol->gameObject().parent());
        }
        // Only a lower height is asked for, not a distance, so the check does not depend on where
        // the fall ends.
        const float dropped = collider->transform().position().y;
        frames(60);
        EXPECT_LT(collider->transform().position().y, dropped) << "falls under gravity";
    }
}

TEST_F(WeaponAttackTest, MissingSceneDataRefusesAttacks) {
    // The capture has to exist before the units do, because errors from their set-up are counted
    // as well as those from the attacks.
    tp::test_support::CapturedLog log;
    TavikCommonView& sword = addUnit({Kind::sword});
    MeleeWeaponHandler& hand = *melee(sword);
    tp::GameObject* swing = &hand.swingParticle->gameObject();
    // The swing particle is removed before the first frame, so the handler's set-up already finds
    // it missing.
    engine().destroy(swing);
    // The last argument leaves out the arrow template and its holder, while the bow still gets its
    // weapon collider and body.
    TavikCommonView& bow = addUnit({Kind::bow, true, {3, 0.05f, 0}, 1000, 0, false});
    TavikCommonView& target = addUnit({Kind::giant, false, {0, 0.05f, 2}});
    frames(1);
    refreshTargets();
    EXPECT_FALSE(hand.isArmed());
    EXPECT_FALSE(ranged(bow)->isArmed());
    attack(sword, target);
    attack(bow, target);
    // The wait of 1.5 s outlasts a normal sword or bow attack of 1.0 s, so unchanged health and a
    // set isShooting mean refusal and not an attack still under way.
    frames(150);
    EXPECT_EQ(1000, target.totalHealth);
    EXPECT_TRUE(loop(sword).isShooting) << "a refused attack never ends, as a spearman's";
    EXPECT_TRUE(loop(bow).isShooting);
    using testing::HasSubstr;
    // The list must match exactly: one error per unit for its set-up and one for its refused
    // attack. The numbers in the names come from the order of the addUnit calls, so a unit added
    // earlier would change the texts.
    EXPECT_THAT(log.errors(),
                testing::UnorderedElementsAre(
                    HasSubstr("TavikSwordHandler on /sword 0: unit hub, weapon collider"),
                    HasSubstr("TavikSwordHandler on /sword 0: attack refused"),
                    HasSubstr("TavikBowHandler on /bow 1: unit hub, projectile template"),
                    HasSubstr("TavikBowHandler on /bow 1: attack refused")));
}

// ---- ranged attacks

TEST_F(WeaponAttackTest, RangedAttackTurnsToTheFirstLivingEnemyWhenItsTargetDied) {
    TavikCommonView& archer = addUnit({Kind::bow});
    TavikCommonView& first = addUnit({Kind::giant, false, {0, 0.05f, 6}});
    TavikCommonView& second = addUnit({Kind::giant, false, {6, 0.05f, 6}});
    frames(1);
    refreshTargets();
    // Without this check the test could pass for the wrong reason, with the archer aiming at the
    // second giant from the start.
    ASSERT_EQ(&first, archer.currentTarget());
    attack(archer, first);
    // At 0.5 s the arrow is still held, as a bow launches at 1.0 s. The target therefore dies
    // during the wait, and the 51 frames after that reach 1.01 s, just past the launch.
    frames(50);
    first.healthHandler->ReduceHealth(5000, &second);
    ASSERT_TRUE(first.isDead);
    frames(51);
    ProjectileView& arrow = *ranged(archer)->shotProjectile;
    EXPECT_TRUE(arrow.isShoot);
    EXPECT_EQ(&second, arrow.target.get());
    // The second giant stands 6 to the side and 6 ahead of the archer at the origin, which makes a
    // turn of 45 degrees. The first stood straight ahead, at 0.
    EXPECT_NEAR(45.0f, archer.transform().eulerAngles().y, 0.01f);
    EXPECT_FALSE(loop(archer).isShooting);
}

TEST_F(WeaponAttackTest, NoLaunchWhenNoEnemyIsLeft) {
    struct Case {
        Kind kind;
        bool heldCopyShown;
    };
    for (const Case& c : {Case{Kind::bow, false}, Case{Kind::balloon, true},
                          Case{Kind::spear, true}, Case{Kind::poison, true}}) {
        SCOPED_TRACE(kindName(c.kind));
        TavikCommonView& shooter = addUnit({c.kind, true, {0, 0.05f, 0}, 1000, 0.5f});
        TavikCommonView& target = addUnit({Kind::giant, false, {0, 0.05f, 6}});
        frames(1);
        refreshTargets();
        attack(shooter, target);
        // The fight loop is idle, so the fire animation is started by hand. Otherwise the later
        // check that "attack" is off would have nothing to see cleared.
        loop(shooter).TriggerFireAnimation(true);
        // The only enemy dies before the first frame of the wait, so no target is left when the
        // projectile is due.
        target.healthHandler->ReduceHealth(5000, &shooter);
        frames(110);
        RangedWeaponHandler& hand = *ranged(shooter);
        ASSERT_TRUE(hand.shotProjectile);
        EXPECT_FALSE(hand.shotProjectile->isShoot);
        EXPECT_TRUE(hand.shotProjectile->gameObject().isChildOf(*hand.arrowHolder));
        // Whether the copy is visible depends on the parents as well as on its own flag, hence
        // activeInHierarchy.
        EXPECT_EQ(c.heldCopyShown, hand.shotProjectile->gameObject().activeInHierarchy());
        EXPECT_FALSE(animBool(shooter, "attack"));
        EXPECT_TRUE(loop(shooter).isShooting) << "an abandoned ranged attack does not end";
        engine().destroy(&shooter.gameObject());
        players_->PlayerArmy().clear();
        levelView_->opponentList.clear();
    }
}

// The template is looked at three times: after the first frame, directly after the attack call and
// 1.1 s later. The stone is hidden while its attack runs and returns at the end, the poison stays
// visible throughout, and a bow or spear template stays hidden after its shot.
TEST_F(WeaponAttackTest, TemplateVisibilityOverTheFight) {
    struct Case {
        Kind kind;
        bool atStart;
        bool afterShoot;
        bool afterEnd;
    };
    const std::vector<Case> cases = {
        {Kind::bow, true, false, false},   {Kind::balloon, false, false, false},
        {Kind::spear, true, false, false}, {Kind::stone, true, false, true},
        {Kind::poison, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kindName(c.kind));
        TavikCommonView& shooter = addUnit({c.kind, true, {0, 0.05f, 0}, 1000, 0.5f});
        TavikCommonView& target = addUnit({Kind::giant, false, {0, 0.05f, 12}});
        frames(1);
        refreshTargets();
        tp::GameObject& held = *ranged(shooter)->orgArrow;
        EXPECT_EQ(c.atStart, held.activeSelf());
        attack(shooter, target);
        // No frame has run since the attack call, so a template that gets hidden must be hidden
        // inside ShootNow.
        EXPECT_EQ(c.afterShoot, held.activeSelf());
        frames(110);
        EXPECT_FALSE(loop(shooter).isShooting);
        EXPECT_EQ(c.afterEnd, held.activeSelf());
        engine().destroy(&shooter.gameObject());
        engine().destroy(&target.gameObject());
        players_->PlayerArmy().clear();
        levelView_->opponentList.clear();
        frames(1);
    }
}

} // namespace
} // namespace battle::test
