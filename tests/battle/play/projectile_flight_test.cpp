// The projectiles' arc, their one hit on the aimed unit, the ground, misses and spins.
#include <battle/play/tavik_health_handler.h>
#include <platform/particles/particle_system.h>
#include <platform/physics/collider.h>
#include <platform/physics/rigidbody.h>

#include <gmock/gmock.h>
#include <tests/battle/play/weapon_fixture.h>
#include <tests/support/log_watch.h>
#include <tests/support/vector_expectations.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

namespace battle::test {

namespace {

// The bonus is a tenth: 30 x 1.1 = 33. A target that starts with 1000 is left with 967 after one
// hit.
constexpr float kDamageWithSideBonus = 33; // a player unit's 30

class ProjectileTest : public WeaponTest {
protected:
    // Starts an attack and runs frames until the projectile leaves the hand.
    ProjectileView& fire(TavikCommonView& shooter, TavikCommonView& target, float wait = 0.1f) {
        // The projectile can already exist in the hand before it flies, so the wait below needs
        // both a projectile and its isShoot flag.
        attack(shooter, target, wait);
        RangedWeaponHandler& hand = *ranged(shooter);
        const float took =
            secondsUntil([&] { return hand.shotProjectile && hand.shotProjectile->isShoot; }, 3);
        // An EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns a reference.
        EXPECT_GT(took, 0) << "never launched";
        return *hand.shotProjectile;
    }
    // A target whose body collider is off, so every shot at it misses.
    TavikCommonView& unhittable(tp::Vec3 position) {
        TavikCommonView& target = addUnit({Kind::giant, false, position});
        target.playerCollider->setEnabled(false);
        return target;
    }
    // Moves `target` so that its aim point sits at `aim`.
    static void putAimAt(TavikCommonView& target, tp::Vec3 aim) {
        // Keeps the distance between the unit's origin and its aim point. If the point sits 2
        // above the origin, an aim at height 5 puts the unit at height 3.
        const tp::Vec3 offset =
            target.attackPoint->transform().position() - target.transform().position();
        target.transform().setPosition(aim - offset);
    }
};

// Rejects NaN as well as infinity in each of the three components.
bool finite(tp::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The time is distance over divTime: 10 / 20 = 0.5 s and 3 / 20 = 0.15 s. The target cannot be
// hit, so the arrow flies the whole arc and the frames in flight can be counted against that time.
TEST_F(ProjectileTest, FlightTimeIsDistanceOverDivTimeOnAnArcAboveTheLine) {
    struct Case {
        const char* name;
        float distance;
        float divTime;
        bool centreAtEndHeight; // the two arc vectors point in opposite directions
        float seconds;
    };
    const std::vector<Case> cases = {
        {"ten units", 10, 20, false, 0.5f},
        {"three units", 3, 20, false, 0.15f},
        {"a divTime of 0 flies at 20 a second", 10, 0, false, 0.5f},
        {"a negative divTime too", 3, -4, false, 0.15f},
        {"opposite arc vectors take the upper half circle", 10, 20, true, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TavikCommonView& archer = addUnit({Kind::bow});
        TavikCommonView& target = unhittable({0, 0.05f, 20});
        frames(1);
        refreshTargets();
        attack(archer, target, 0.1f);
        // The wait of 0.1 s leaves the arrow in the hand for now, so its divTime, its curve and
        // the target's place can still be changed before the launch.
        ProjectileView& arrow = *ranged(archer)->shotProjectile;
        // The arrow may be destroyed before the case ends. The handle can be asked whether it is
        // still there, which the plain reference cannot.
        const tp::Handle<ProjectileView> launched = &arrow;
        arrow.divTime = c.divTime;
        tp::test_support::CapturedLog log;
        // Measured in the hand. The target is then placed straight ahead along z at the same
        // height, so the line between the two ends is flat.
        const tp::Vec3 from = arrow.transform().position();
        const tp::Vec3 to = from + tp::Vec3(0, 0, c.distance);
        putAimAt(target, to);
        // Puts the centre of the arc halfway between the two ends and at their height. The vectors
        // to the ends then oppose each other and do not fix a plane to turn in. For ten units the
        // radius is 5, and the arrow must rise by 5 instead of diving or going to NaN.
        if (c.centreAtEndHeight)
            arrow.curve = from.y;
        ASSERT_GT(secondsUntil([&] { return arrow.isShoot; }, 1), 0);
        EXPECT_NEAR(c.distance, arrow.distanceFromTarget, 1e-3f);
        // A divTime of 0 or below is replaced by 20 at the launch and logged once; a positive one
        // logs nothing.
        EXPECT_EQ(20, arrow.divTime);
        EXPECT_EQ(log.errors().size(), c.divTime > 0 ? 0u : 1u) << log.text();
        // Each also passes on an empty list, so the count above is what demands the error.
        EXPECT_THAT(log.errors(), testing::Each(testing::HasSubstr("divTime is not positive")));

        // The launch frame is the flight's first.
        int32_t flightFrames = 1;
        float highestAboveLine = -1e9f;
        // The body is kinematic while it follows the arc and is released at the end of a miss. The
        // limit of 500 frames keeps a flight that never ends from hanging the test.
        while (arrow.arrowRb->isKinematic && flightFrames < 500) {
            const tp::Vec3 p = arrow.transform().position();
            // Must come before the maximum below: std::max keeps its first argument when the
            // second is NaN, so a broken position would pass unseen.
            ASSERT_TRUE(finite(p));
            ASSERT_TRUE(finite(arrow.transform().forward()));
            // The share of the way covered, which gives the height of the straight line at that
            // point.
            const float along = (p.z - from.z) / c.distance;
            highestAboveLine = std::max(highestAboveLine, p.y - (from.y + (to.y - from.y) * along));
            frames(1);
            ++flightFrames;
        }
        // Frame times summed in float may take a frame or two more.
        EXPECT_NEAR(c.seconds / kFrame, static_cast<float>(flightFrames), 2.0f);
        // Both ends at one height: the arc's top is its radius above the centre.
        const float rise = arrow.curve +
                           std::sqrt(c.distance * c.distance / 4 +
                                     (from.y - arrow.curve) * (from.y - arrow.curve)) -
                           from.y;
        EXPECT_GT(rise, 0.05f);
        // The height is sampled once a frame, so the top may fall between two samples. The
        // tolerance grows with the distance for that reason: 0.2 for ten units.
        EXPECT_NEAR(rise, highestAboveLine, 0.02f * c.distance)
            << "the arc rises above the straight line";

        // Each case clears away its units, its projectile and both army lists, so the next one
        // cannot pick a target left over from this one.
        engine().destroy(&archer.gameObject());
        engine().destroy(&target.gameObject());
        if (launched)
            engine().destroy(&launched->gameObject());
        players_->PlayerArmy().clear();
        levelView_->opponentList.clear();
        frames(1);
    }
}

// Each projectile must pass through an ally and an enemy in its way and hurt only the unit it was
// aimed at. It then stays in the target for half a second without hitting again.
TEST_F(ProjectileTest, OnlyTheAimedUnitIsHitAndOnlyOnce) {
    struct Case {
        Kind kind;
        bool modelHidden;      // the poison's bottle goes at the hit
        float hitParticleLife; // > 0: the particle leaves the projectile and lives this long
    };
    const std::vector<Case> cases = {
        {Kind::bow, false, 0},   {Kind::balloon, false, 1.2f}, {Kind::spear, false, 0},
        {Kind::stone, false, 0}, {Kind::poison, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kindName(c.kind));
        TavikCommonView& shooter = addUnit({c.kind, true, {0, 0.05f, 0}, 1000, 0.1f});
        // Tall bodies on the way: an ally and an enemy the shot is not aimed at.
        TavikCommonView& ally = addUnit({Kind::giant, true, {0, 0.05f, 3}});
        TavikCommonView& bystander = addUnit({Kind::giant, false, {0, 0.05f, 5}});
        // At this height the capsules reach above the arc, so each kind has to pass through both
        // bodies, however high it flies.
        for (TavikCommonView* tall : {&ally, &bystander})
            tall->gameObject().getComponent<tp::CapsuleCollider>()->height = 60;
        TavikCommonView& target = addUnit({Kind::giant, false, {0, 0.05f, 8}});
        frames(1);
        refreshTargets();
        levelView_->opponentList = {&target, &bystander}; // aim past the nearer enemy
        // The order of the opponents has just changed, so the targets are set again before the
        // shot.
        refreshTargets();
        ProjectileView& shot = fire(shooter, target);
        const tp::Handle<ProjectileView> alive = &shot;
        // Taken before the hit, since the balloon's particle leaves the projectile at that moment.
        tp::ParticleSystem* particle = shot.hitParticle.get();
        ASSERT_NE(nullptr, particle);
        ASSERT_GT(secondsUntil([&] { return shot.isHit; }, 2), 0);

        EXPECT_EQ(1000 - kDamageWithSideBonus, target.totalHealth);
        EXPECT_EQ(1000, ally.totalHealth);
        EXPECT_EQ(1000, bystander.totalHealth);
        // As a child of the aim point, the projectile moves along with the target.
        EXPECT_EQ(target.attackPoint.get(), shot.gameObject().parent()) << "sticks in the target";
        if (c.modelHidden) {
            // The cast is valid only because the poison is the one case with modelHidden set.
            EXPECT_FALSE(static_cast<TavikPoisonView&>(shot).poisonHolder->activeSelf());
        }
        const tp::Handle<tp::GameObject> particleObject = &particle->gameObject();
        EXPECT_EQ(c.hitParticleLife > 0, particleObject->parent() == nullptr);

        // The two waits close in on the half second: still there after 45 frames, gone after 55.
        // The health is read again in between to catch a second hit while the projectile is stuck.
        frames(45);
        EXPECT_TRUE(alive);
        EXPECT_EQ(1000 - kDamageWithSideBonus, target.totalHealth) << "one hit per projectile";
        frames(10);
        EXPECT_FALSE(alive) << "gone 0.5 s after the hit";
        if (c.hitParticleLife > 0) {
            // The 55 frames just run are the 0.55 s taken off here. For a life of 1.2 s that
            // leaves 0.65 s, and the check falls five frames before the end and again five after
            // it.
            frames(static_cast<int32_t>((c.hitParticleLife - 0.55f) / kFrame) - 5);
            EXPECT_TRUE(particleObject) << "outlives the arrow";
            frames(10);
            EXPECT_FALSE(particleObject);
        }
        for (TavikCommonView* unit : {&shooter, &ally, &bystander, &target})
            engine().destroy(&unit->gameObject());
        players_->PlayerArmy().clear();
        levelView_->opponentList.clear();
        frames(1);
    }
}

// The target's collider is off and its aim point lies underground, so the shot meets the ground
// first. Arrow, spear and stone vanish a little later, while balloon and poison lie there and can
// still hit.
TEST_F(ProjectileTest, ProjectileStopsInTheGroundAndStaysForItsTarget) {
    struct Case {
        Kind kind;
        bool destroyed; // else it stays for the rest of the fight
    };
    const std::vector<Case> cases = {
        {Kind::bow, true},      {Kind::spear, true},   {Kind::stone, true},
        {Kind::balloon, false}, {Kind::poison, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kindName(c.kind));
        TavikCommonView& shooter = addUnit({c.kind, true, {0, 0.05f, 0}, 1000, 0.1f});
        TavikCommonView& target = unhittable({0, 0.05f, 8});
        // Aimed below the ground, the arc ends in it.
        target.attackPoint->transform().setLocalPosition({0, -3, 0});
        frames(1);
        refreshTargets();
        ProjectileView& shot = fire(shooter, target);
        const tp::Handle<ProjectileView> alive = &shot;
        ASSERT_GT(secondsUntil([&] { return shot.hasHitGround(); }, 2), 0);
        // One more frame lets the projectile come to rest before its place is noted.
        frames(1);
        const tp::Vec3 stuckAt = shot.transform().position();
        EXPECT_LT(stuckAt.y, 0.5f);
        // Kinematic and without gravity, the body stays where it stuck; with either left as in a
        // fall it would sink on.
        EXPECT_TRUE(shot.arrowRb->isKinematic);
        EXPECT_FALSE(shot.arrowRb->useGravity);
        // Twenty frames on it has not moved and still exists, whatever its kind. After forty more
        // the short-lived kinds must be gone.
        frames(20);
        ASSERT_TRUE(alive);
        EXPECT_NEAR(0.0f, glm::distance(stuckAt, shot.transform().position()), 1e-4f);
        frames(40);
        EXPECT_EQ(!c.destroyed, static_cast<bool>(alive));
        if (!c.destroyed) {
            // Its target still takes the hit when it walks into it.
            target.playerCollider->setEnabled(true);
            // Puts the target's origin half a unit below the projectile, so that its body, solid
            // again, touches it.
            target.transform().setPosition(stuckAt - tp::Vec3(0, 0.5f, 0));
            // A few frames give the physics time to report the contact. A projectile lying on the
            // ground does the same damage as one in flight.
            frames(4);
            EXPECT_TRUE(shot.isHit);
            EXPECT_EQ(1000 - kDamageWithSideBonus, target.totalHealth);
        }
        engine().destroy(&shooter.gameObject());
        engine().destroy(&target.gameObject());
        players_->PlayerArmy().clear();
        levelView_->opponentList.clear();
        // Longer than the single frame used elsewhere: a balloon or poison that has just hit lives
        // on for half a second and must not reach into the next case.
        frames(60);
    }
}

// At the end of the arc a projectile that hit nothing is released to physics with a push and
// removed after its lifetime. The push follows its forward axis, except for the spear, which flies
// along its up axis.
TEST_F(ProjectileTest, MissFallsWithAnImpulseAndIsDestroyed) {
    struct Case {
        Kind kind;
        bool alongUp; // else along the forward axis
        float lifetime;
    };
    const std::vector<Case> cases = {
        {Kind::bow, false, 2.0f},  {Kind::balloon, false, 2.0f}, {Kind::stone, false, 2.0f},
        {Kind::spear, true, 2.0f}, {Kind::poison, false, 0.7f},
    };
    // Removed once for all the cases; with it in place the fall would end in the ground and the
    // lifetime of a miss could not be measured.
    engine().destroy(ground_); // nothing to stick in
    for (const Case& c : cases) {
        SCOPED_TRACE(kindName(c.kind));
        TavikCommonView& shooter = addUnit({c.kind, true, {0, 0.05f, 0}, 1000, 0.1f});
        TavikCommonView& target = unhittable({0, 0.05f, 8});
        frames(1);
        refreshTargets();
        ProjectileView& shot = fire(shooter, target);
        const tp::Handle<ProjectileView> alive = &shot;
        // The body turning non-kinematic is the sign of a miss, as no hit is possible here.
        ASSERT_GT(secondsUntil([&] { return !shot.arrowRb->isKinematic; }, 2), 0);
        EXPECT_FALSE(shot.isHit);
        EXPECT_TRUE(shot.arrowRb->useGravity);
        // Axis and velocity are read in the same frame as the release. Run no frame in between,
        // since gravity would change both the speed and its direction.
        const tp::Vec3 axis = c.alongUp ? shot.transform().up() : shot.transform().forward();
        const tp::Vec3 v = shot.arrowRb->velocity();
        EXPECT_NEAR(17.0f, glm::length(v), 0.01f);
        // A dot product of 0.999 allows an angle of about 2.6 degrees.
        EXPECT_GT(glm::dot(glm::normalize(v), axis), 0.999f);
        // Checks five frames before the end of the lifetime and five after it.
        frames(static_cast<int32_t>(c.lifetime / kFrame) - 5);
        EXPECT_TRUE(alive);
        frames(10);
        EXPECT_FALSE(alive);
        engine().destroy(&shooter.gameObject());
        engine().destroy(&target.gameObject());
        players_->PlayerArmy().clear();
        levelView_->opponentList.clear();
        frames(1);
    }
}

TEST_F(ProjectileTest, SpearUpAxisNeverPointsBackAlongTheThrow) {
    TavikCommonView& spearman = addUnit({Kind::spear});
    // The target stands off to one side, so the throw is not along a single world axis and a wrong
    // turn of the spear shows.
    TavikCommonView& target = unhittable({4, 0.05f, 8});
    frames(1);
    refreshTargets();
    ProjectileView& spear = fire(spearman, target);
    // Taken once at the launch, so every frame is held against the same direction. It is not
    // normalised because only the sign of the dot product counts; the small slack covers an axis
    // at a right angle to it.
    const tp::Vec3 throwDirection = spear.targetInitialPosition() - spear.transform().position();
    // Covers the flight only; once the body is released, physics turns the spear.
    for (int32_t i = 0; i < 40 && spear.arrowRb->isKinematic; ++i) {
        EXPECT_GE(glm::dot(spear.transform().up(), throwDirection), -1e-4f) << "frame " << i;
        frames(1);
    }
}

// The step is added to the speed before the first turn: (32, 154, 58.5) x 0.7 gives (22.4, 107.8,
// 40.95). Turning first and adding afterwards would give (21, 105, 42) and fail.
TEST_F(ProjectileTest, PoisonSpinsFasterEveryFrame) {
    TavikCommonView& thrower = addUnit({Kind::poison, true, {0, 0.05f, 0}, 1000, 0.1f});
    TavikCommonView& target = unhittable({0, 0.05f, 12});
    frames(1);
    refreshTargets();
    // Returns in the launch frame, so the bottle has turned exactly once when its angles are read.
    ProjectileView& poison = fire(thrower, target);
    tp::Transform& bottle = static_cast<TavikPoisonView&>(poison).poisonHolder->transform();
    // The launch frame turns it by 0.7 x ((30, 150, 60) + (2, 4, -1.5)).
    tp::expectations::expectSameAngles({22.4f, 107.8f, 40.95f}, bottle.localEulerAngles(), 0.01f);
}

// Two projectiles that are not in flight are touched by ground: a copy whose throw never came and
// the template that later shots are copied from. Neither may get stuck or be destroyed, or the
// next shot would have no sound template.
TEST_F(ProjectileTest, HeldProjectilesIgnoreTheGroundUntilLaunched) {
    TavikCommonView& archer = addUnit({Kind::bow});
    TavikCommonView& spearman = addUnit({Kind::spear, true, {4, 0.05f, 0}});
    TavikCommonView& target = addUnit({Kind::giant, false, {0, 0.05f, 8}});
    frames(1);
    refreshTargets();

    // The spearman's copy stays in the hand: its target is dead when the wait ends.
    attack(spearman, target, 0.1f);
    ProjectileView& heldSpear = *ranged(spearman)->shotProjectile;
    ProjectileView& bowTemplate =
        *ranged(archer)->orgArrow->child(0)->getComponent<TavikArrowView>();
    // The full health is read into its own variable first, so the one blow is sure to take all of
    // it.
    const float health = target.totalHealth;
    target.healthHandler->ReduceHealth(health, &archer);
    // Outlasts the 0.1 s wait, so the moment at which the spear would have been thrown has passed.
    frames(20);
    ASSERT_FALSE(heldSpear.isShoot);

    for (ProjectileView* held : {&heldSpear, &bowTemplate}) {
        // A box on the ground layer is put right onto each projectile, so the contact is certain.
        tp::GameObject& rock = engine().createObject("Rock");
        rock.setLayer(ProjectileView::kGroundLayer);
        rock.transform().setPosition(held->transform().position());
        rock.addComponent<tp::BoxCollider>().size = {1, 1, 1};
    }
    // Handles are used because a failure would destroy the projectiles, and a plain reference
    // could not show that.
    const std::vector<tp::Handle<ProjectileView>> watched = {&heldSpear, &bowTemplate};
    // Well beyond the time after which an arrow stuck in the ground is removed, so a late removal
    // is caught as well.
    frames(100);
    for (const auto& held : watched) {
        ASSERT_TRUE(held) << "destroyed by a touch of the ground";
        EXPECT_FALSE(held->hasHitGround());
        EXPECT_TRUE(held->arrowRb->isKinematic);
        EXPECT_FALSE(held->arrowRb->useGravity);
    }

    // The bow's next shot copies its untouched template and flies.
    TavikCommonView& next = addUnit({Kind::giant, false, {0, 0.05f, 12}});
    frames(1);
    refreshTargets();
    ProjectileView& shot = fire(archer, next);
    // The shot must be a new object; the template itself never leaves the bow.
    EXPECT_NE(&shot, &bowTemplate);
    // The aim has to have moved on from the dead giant to the new one.
    EXPECT_EQ(&next, shot.target.get());
    ASSERT_GT(secondsUntil([&] { return shot.isHit; }, 2), 0);
    EXPECT_EQ(1000 - kDamageWithSideBonus, next.totalHealth);
}

// Nothing is fired here. One unit on each side gets its template ready, and owner, colour and hit
// effect must follow the side, while the effect's size follows the kind.
TEST_F(ProjectileTest, TemplateTakesTheShootersSide) {
    struct Case {
        Kind kind;
        float hitParticleScale;
    };
    const std::vector<Case> cases = {{Kind::bow, 0.4f},
                                     {Kind::balloon, 0.7f},
                                     {Kind::spear, 0.4f},
                                     {Kind::stone, 0.01f},
                                     {Kind::poison, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(kindName(c.kind));
        TavikCommonView& mine = addUnit({c.kind, true, {0, 0.05f, 0}});
        TavikCommonView& theirs = addUnit({c.kind, false, {4, 0.05f, 10}});
        frames(1);
        const auto templateOf = [](const TavikCommonView& unit) -> ProjectileView& {
            tp::GameObject& held = *ranged(unit)->orgArrow;
            // The projectile component sits either on the held object itself or on its first child
            // named "Tip". Checking the child count first keeps child(0) from being asked of an
            // object without children.
            tp::GameObject& carrier =
                held.childCount() && held.child(0)->name() == "Tip" ? *held.child(0) : held;
            return *carrier.getComponent<ProjectileView>();
        };
        ProjectileView& ours = templateOf(mine);
        ProjectileView& enemy = templateOf(theirs);
        EXPECT_EQ(&mine, ours.playerCommonView.get());
        // The extra parentheses keep the macro from splitting the braces at their commas. Green
        // marks the player's side and red the opponents'.
        EXPECT_EQ((tp::Color{0, 1, 0, 1}), ours.arrowParticle->startColor.min);
        EXPECT_EQ((tp::Color{1, 0, 0, 1}), enemy.arrowParticle->startColor.min);
        ASSERT_TRUE(ours.hitParticle && enemy.hitParticle);
        EXPECT_EQ("HitPlayer(Clone)", ours.hitParticle->gameObject().name());
        // The two sides use different hit effects, and each template holds its own built instance,
        // as the "(Clone)" in the name shows.
        EXPECT_EQ("HitOpponent(Clone)", enemy.hitParticle->gameObject().name());
        EXPECT_NEAR(c.hitParticleScale, ours.hitParticle->transform().localScale().x, 1e-6f);
        engine().destroy(&mine.gameObject());
        engine().destroy(&theirs.gameObject());
        players_->PlayerArmy().clear();
        levelView_->opponentList.clear();
        frames(1);
    }
}

} // namespace
} // namespace battle::test
