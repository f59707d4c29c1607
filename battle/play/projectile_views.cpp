// The projectiles' launch on an arc, their flight, hits on units and the ground, and each kind.
#include <battle/play/projectile_views.h>
#include <battle/play/ranged_handlers.h>
#include <battle/play/tavik_attack_handler.h>
#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_health_handler.h>
#include <battle/play/tavik_particle_controller.h>
#include <battle/play/tavik_score_handler.h>
#include <battle/play/weapon_steps.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/maths/rotation.h>
#include <platform/maths/vector_math.h>
#include <platform/particles/particle_system.h>
#include <platform/physics/collider.h>
#include <platform/physics/rigidbody.h>

#include <glm/geometric.hpp>

namespace battle {

namespace {

// In world units per second, since the flight time is distance divided by divTime.
constexpr float kDefaultDivTime = 20;
constexpr float kMissImpulse = 17;
// Shared by unit hits and ground hits: how long a spent projectile stays visible.
constexpr float kStuckLifetime = 0.5f;
constexpr tp::Vec3 kPoisonSpinStart{30, 150, 60};
// Degrees added per placed frame, not per second.
constexpr tp::Vec3 kPoisonSpinStep{2, 4, -1.5f};
constexpr float kPoisonSpinRate = 0.7f;
const tp::Vec3 kWorldUp{0, 1, 0};

template <class T>
void describeProjectile(tp::TypeDecl<T>& d, const char* launcherName) {
    using P = ProjectileView;
    d.field("playerCommonView", &P::playerCommonView)
        .field(launcherName, &P::launcher)
        .field("target", &P::target)
        .field("isHit", &P::isHit)
        .field("isShoot", &P::isShoot)
        .field("distanceFromTarget", &P::distanceFromTarget)
        .field("up", &P::up)
        .field("divTime", &P::divTime)
        .field("arrowRb", &P::arrowRb)
        .field("curve", &P::curve)
        .field("angle", &P::angle)
        .field("arrowParticle", &P::arrowParticle)
        .field("arrowTrailParticle", &P::arrowTrailParticle);
}

} // namespace

// ---- shared steps

void ProjectileView::InitializeArrow(TavikCommonView& shooter) {
    // Prepares a copy for its shooter before launch. The shooter is stored first because
    // SetHitParticle, called last, reads the side from it. A missing score handler or weapon costs
    // only the colours; the projectile still flies and does damage.
    playerCommonView = &shooter;
    const bool isPlayer = shooter.isThisMainPlayer;

    if (TavikScoreHandler* score = shooter.scoreHandler.get()) {
        if (arrowParticle)
            arrowParticle->startColor = tp::ColorRange(
                isPlayer ? score->mainPlayerHealthbarColor : score->opponentPlayerHealthbarColor);
    } else {
        tp::logError(tp::describeOwner(this) +
                     ": the shooter has no score handler; no side colour");
    }

    if (arrowTrailParticle) {
        TavikAttackHandler* loop = shooter.attackHandler.get();
        // The unit's attack handler refers to several ranged weapons; kindHandler lets each
        // projectile class pick the one whose trail gradients apply to it.
        RangedWeaponHandler* kind = loop ? kindHandler(*loop) : nullptr;
        if (kind) {
            arrowTrailParticle->colorOverLifetime.enabled = true;
            arrowTrailParticle->colorOverLifetime.color =
                isPlayer ? kind->playerArrowGradient : kind->opponentArrowGradient;
        } else {
            tp::logError(tp::describeOwner(this) +
                         ": the shooter has no weapon of this kind; no trail colour");
        }
    }
    SetHitParticle();
}

void ProjectileView::SetHitParticle() {
    const TavikCommonView* shooter = playerCommonView.get();
    tp::GameObject* copy = copyRegistryParticle(
        engine(), profile().hitSlot, shooter && shooter->isThisMainPlayer, &gameObject(), this);
    if (!copy)
        return;
    hitParticle = copy->getComponent<tp::ParticleSystem>();
    copy->transform().setLocalPosition({0, 0, 0});
    copy->transform().setLocalScale(tp::Vec3(profile().hitParticleScale));
    copy->transform().setRotation(tp::Quat(1, 0, 0, 0));
    // Stops the effect as soon as it is made, so that nothing shows before PlayHitParticle starts
    // it at the hit.
    if (hitParticle && profile().stopHitParticleWhenMade)
        hitParticle->stop();
}

// The virtual entry point for weapons: the default goes through ShootTheArrow and the poison
// through ShootThePoison, and both end in launch.
void ProjectileView::launchFrom(RangedWeaponHandler& handler, TavikCommonView& aimedAt,
                                float speed) {
    ShootTheArrow(handler, aimedAt, speed);
}

void ProjectileView::ShootTheArrow(RangedWeaponHandler& handler, TavikCommonView& aimedAt,
                                   float speed) {
    launch(handler, aimedAt, speed);
}

void ProjectileView::launch(RangedWeaponHandler& handler, TavikCommonView& aimedAt, float speed) {
    // Detaching comes before the launch position is read, so the flight runs in world space and
    // the shooter's later movement can't drag the projectile along.
    isHitGround_ = false;
    gameObject().setParent(nullptr, true);
    launcher = &handler;
    target = &aimedAt;
    const tp::GameObject* aim = aimedAt.attackPoint.get();
    if (!aim)
        tp::logError(tp::describeOwner(this) + ": the target has no aim point; aiming at it");
    // The aim is fixed at launch. The flight does not follow a moving target, which is how a shot
    // can reach its end without a hit and go to miss().
    targetInitialPos_ = aim ? aim->transform().position() : aimedAt.transform().position();
    launchPosition_ = transform().position();
    // From here on onTriggerStay reacts; a copy still held by its unit ignores contacts.
    isShoot = true;
    shootSpeed_ = speed;
    distanceFromTarget = glm::distance(launchPosition_, targetInitialPos_);
    // Written as a negated comparison so that NaN is caught along with zero and negative values;
    // each would spoil the division below.
    if (!(divTime > 0)) {
        tp::logError(tp::describeOwner(this) + ": divTime is not positive; flying at 20 a second");
        divTime = kDefaultDivTime;
    }
    // The duration comes from divTime, not from the speed argument: 30 units at a divTime of 20
    // take 1.5 s.
    startSequence(ArrowMove(launchPosition_, targetInitialPos_, distanceFromTarget / divTime));
}

void ProjectileView::UpdateLookRotation() {
    transform().lookAt(targetInitialPos_, kWorldUp);
}

// Looks at the point the projectile will reach one frame later, so its nose follows the arc rather
// than pointing straight at the target.
void ProjectileView::orientInFlight(tp::Vec3 next, tp::Vec3 /*nextFromCentre*/,
                                    tp::Vec3 /*throwDirection*/) {
    transform().lookAt(next, kWorldUp);
}

// Moves the projectile along an arc by interpolating spherically between the two ends as seen from
// a centre. A zero duration skips the loop, so t / totalTime never divides by zero, and goes
// straight to the hit test at the end.
tp::Sequence ProjectileView::ArrowMove(tp::Vec3 from, tp::Vec3 to, float totalTime) {
    if (arrowParticle)
        arrowParticle->play();
    // The curve value is the centre's absolute world height, not an offset from the ends. From
    // (0,1,0) to (10,1,0) with curve -4, the centre is (5,-4,0) and both arms are about 7.07 long,
    // so the midpoint lies at height 3.07, some 2 units above the ends. A lower centre gives a
    // flatter arc.
    const tp::Vec3 centre{(from.x + to.x) / 2, curve, (from.z + to.z) / 2};
    const tp::Vec3 a = from - centre;
    const tp::Vec3 b = to - centre;
    const tp::Vec3 throwDirection = to - from;
    float t = 0;
    while (t < totalTime) {
        const float frame = tp::Time::deltaTime();
        // Time advances before the placement, so the first position is already one frame along.
        // The last step can overshoot: at 1.49 of 1.5 s, a 0.016 s frame gives a ratio just above
        // 1.
        t += frame;
        transform().setPosition(centre + tp::slerpVector(a, b, t / totalTime));
        const tp::Vec3 ahead = tp::slerpVector(a, b, (t + frame) / totalTime);
        orientInFlight(centre + ahead, ahead, throwDirection);
        // Set by hitGround from a physics callback between frames. Leaving here skips miss(),
        // which would otherwise free the body that hitGround has just frozen.
        if (isHitGround_)
            co_return;
        afterPlacement();
        co_await tp::NextFrame{};
    }
    if (arrowParticle)
        arrowParticle->stop();
    // The arc is finished; without a hit the projectile is handed over to physics.
    if (!isHit)
        miss();
}

void ProjectileView::miss() {
    // During the flight the transform is set directly, so gravity and forces must be switched on
    // here for the fall. Without a body the projectile just stays at the arc's end until it is
    // destroyed.
    if (tp::Rigidbody* body = arrowRb.get()) {
        body->isKinematic = false;
        body->useGravity = true;
        // The flight placed the body; the fall starts from the impulse alone.
        body->setVelocity({0, 0, 0});
        // The spear flies with its up axis along its path, so it is pushed that way; the other
        // kinds are pushed along forward.
        const tp::Vec3 axis = profile().missAlongUp ? transform().up() : transform().forward();
        body->addForce(axis * kMissImpulse, tp::ForceMode::Impulse);
    }
    engine().destroy(&gameObject(), profile().missLifetime);
}

void ProjectileView::onTriggerStay(tp::Collider& other) {
    // The template and a held copy ride with their unit; only a launched copy reacts.
    if (!isShoot || isHit)
        return;
    // This callback repeats for as long as the colliders overlap, so the isHit test above is what
    // limits a shot to one hit.
    tp::GameObject& touched = other.gameObject();
    if (touched.layer() == kUnitLayer) {
        TavikCommonView* unit = touched.getComponent<TavikCommonView>();
        // Only the unit aimed at can be hit; others in the path are passed through without effect.
        if (unit && target.get() == unit)
            hitTarget(*unit);
    } else if (touched.layer() == kGroundLayer) {
        // Also reached by a projectile falling after a miss, which then stops where it lands.
        hitGround();
    }
}

void ProjectileView::hitTarget(TavikCommonView& struck) {
    // Set before anything else, so that further contacts are ignored and ArrowMove does not treat
    // the shot as a miss.
    isHit = true;
    // The order matters to afterDamage as well, which runs inside damage(): the poison hides its
    // model only after its hit effect has started.
    if (profile().damageBeforeParticle) {
        damage(struck);
        PlayHitParticle(struck);
    } else {
        PlayHitParticle(struck);
        damage(struck);
    }
    // Attached to the aim point, the projectile moves with the struck unit for the half second it
    // has left.
    if (tp::GameObject* aim = struck.attackPoint.get())
        gameObject().setParent(aim, true);
    if (arrowParticle)
        arrowParticle->stop();
    engine().destroy(&gameObject(), kStuckLifetime);
}

void ProjectileView::damage(TavikCommonView& struck) {
    // The amount is read from the weapon at the moment of the hit, so the launcher must still
    // exist. If it or the target's health is gone, afterDamage is skipped too.
    RangedWeaponHandler* from = launcher.get();
    TavikHealthHandler* health = struck.healthHandler.get();
    if (!from || !health) {
        tp::logError(tp::describeOwner(this) + ": launcher or target health gone; no damage");
        return;
    }
    health->ReduceHealth(from->damage, playerCommonView.get());
    afterDamage();
}

void ProjectileView::PlayHitParticle(TavikCommonView& struck) {
    tp::ParticleSystem* particle = hitParticle.get();
    if (!particle)
        return;
    tp::GameObject& copy = particle->gameObject();
    // A positive life detaches the effect and gives it its own timer. Otherwise it remains a child
    // of the projectile and disappears with it after 0.5 s; the balloon's 1.2 s effect needs the
    // detachment to play out.
    const float detachedLife = profile().detachedHitParticleLife;
    if (detachedLife > 0)
        copy.setParent(nullptr, true);
    const tp::GameObject* aim = struck.attackPoint.get();
    copy.transform().setPosition(aim ? aim->transform().position() : struck.transform().position());
    copy.transform().setRotation(tp::Quat(1, 0, 0, 0));
    if (profile().stopHitParticleWhenMade)
        copy.transform().setLocalScale(tp::Vec3(profile().hitParticleScale));
    particle->play();
    if (detachedLife > 0)
        engine().destroy(&copy, detachedLife);
}

void ProjectileView::hitGround() {
    if (arrowParticle)
        arrowParticle->stop();
    // Ends ArrowMove at its next step. The body is made kinematic as well, because after a miss no
    // flight is running and physics alone is moving the projectile.
    isHitGround_ = true;
    if (tp::Rigidbody* body = arrowRb.get()) {
        body->isKinematic = true;
        body->useGravity = false;
    }
    if (profile().destroyedOnGround)
        engine().destroy(&gameObject(), kStuckLifetime);
}

// ---- arrow

void TavikArrowView::describe(tp::TypeDecl<TavikArrowView>& d) {
    describeProjectile(d, "thisBowHandler");
    d.field("hitParticle", &TavikArrowView::hitParticle);
}

const ProjectileView::Profile& TavikArrowView::profile() const {
    static const Profile p{.hitSlot = &TavikParticleController::regularArcharGotHitParticle,
                           .hitParticleScale = 0.4f,
                           .stopHitParticleWhenMade = false,
                           .damageBeforeParticle = false,
                           .detachedHitParticleLife = 0,
                           .destroyedOnGround = true,
                           .missAlongUp = false,
                           .missLifetime = 2.0f};
    return p;
}

// Must name the weapon that fires this kind, since the trail gradients come from it; an empty
// result leaves the trail uncoloured and logs an error.
RangedWeaponHandler* TavikArrowView::kindHandler(const TavikAttackHandler& loop) const {
    return loop.bowHandler.get();
}

// ---- balloon arrow

void TavikBalloonArrowView::describe(tp::TypeDecl<TavikBalloonArrowView>& d) {
    using B = TavikBalloonArrowView;
    describeProjectile(d, "thisBowHandler");
    d.field("balloonObj", &B::balloonObj)
        .field("balloon", &B::balloon)
        .field("hitParticle", &B::hitParticle);
}

const ProjectileView::Profile& TavikBalloonArrowView::profile() const {
    // The only kind that damages before showing its effect, and the only one whose effect outlives
    // the projectile.
    static const Profile p{.hitSlot = &TavikParticleController::balloonShooterParticle,
                           .hitParticleScale = 0.7f,
                           .stopHitParticleWhenMade = false,
                           .damageBeforeParticle = true,
                           .detachedHitParticleLife = 1.2f,
                           .destroyedOnGround = false,
                           .missAlongUp = false,
                           .missLifetime = 2.0f};
    return p;
}

RangedWeaponHandler* TavikBalloonArrowView::kindHandler(const TavikAttackHandler& loop) const {
    return loop.balloonArcharHandler.get();
}

// ---- spear

void TavikSpearView::describe(tp::TypeDecl<TavikSpearView>& d) {
    describeProjectile(d, "thisBowHandler");
    d.field("hitParticle", &TavikSpearView::hitParticle);
}

const ProjectileView::Profile& TavikSpearView::profile() const {
    // missAlongUp goes together with this class's orientInFlight, which lays the up axis along the
    // path; change one and the other must follow.
    static const Profile p{.hitSlot = &TavikParticleController::spearManGotHitParticle,
                           .hitParticleScale = 0.4f,
                           .stopHitParticleWhenMade = false,
                           .damageBeforeParticle = false,
                           .detachedHitParticleLife = 0,
                           .destroyedOnGround = true,
                           .missAlongUp = true,
                           .missLifetime = 2.0f};
    return p;
}

RangedWeaponHandler* TavikSpearView::kindHandler(const TavikAttackHandler& loop) const {
    return loop.spearManHandler.get();
}

void TavikSpearView::orientInFlight(tp::Vec3 /*next*/, tp::Vec3 nextFromCentre,
                                    tp::Vec3 throwDirection) {
    tp::Transform& place = transform();
    // Forward points from the arc's centre to the spear, at right angles to the path, which leaves
    // the up axis lying along the flight.
    place.setForward(nextFromCentre);
    // Setting forward alone leaves two possible directions for up. If it points against the throw,
    // say up (-1,0,0) for a throw towards (10,0,0), the dot product is -10 and a half turn about
    // forward makes the spear fly point first.
    if (glm::dot(place.up(), throwDirection) < 0)
        place.setRotation(tp::angleAxis(180, place.forward()) * place.rotation());
}

// ---- stone

void TavikStoneView::describe(tp::TypeDecl<TavikStoneView>& d) {
    describeProjectile(d, "thisStoneThorwerHandler");
    d.field("hitParticle", &TavikStoneView::hitParticle);
}

const ProjectileView::Profile& TavikStoneView::profile() const {
    // The effect is stopped when made, and the same flag makes PlayHitParticle apply the 0.01
    // scale again at the hit, after any change of parent or position.
    static const Profile p{.hitSlot = &TavikParticleController::rockThrowerParticle,
                           .hitParticleScale = 0.01f,
                           .stopHitParticleWhenMade = true,
                           .damageBeforeParticle = false,
                           .detachedHitParticleLife = 0,
                           .destroyedOnGround = true,
                           .missAlongUp = false,
                           .missLifetime = 2.0f};
    return p;
}

RangedWeaponHandler* TavikStoneView::kindHandler(const TavikAttackHandler& loop) const {
    return loop.stoneThrowerHandler.get();
}

// ---- poison

void TavikPoisonView::describe(tp::TypeDecl<TavikPoisonView>& d) {
    using P = TavikPoisonView;
    describeProjectile(d, "thisPoisonThorwerHandler");
    d.field("hitParticle", &P::hitParticle).field("poisonHolder", &P::poisonHolder);
}

const ProjectileView::Profile& TavikPoisonView::profile() const {
    // A missed flask is removed after 0.7 s, sooner than the 2 s of the other kinds.
    static const Profile p{.hitSlot = &TavikParticleController::poisionThrowerParticle,
                           .hitParticleScale = 0.2f,
                           .stopHitParticleWhenMade = false,
                           .damageBeforeParticle = false,
                           .detachedHitParticleLife = 0,
                           .destroyedOnGround = false,
                           .missAlongUp = false,
                           .missLifetime = 0.7f};
    return p;
}

RangedWeaponHandler* TavikPoisonView::kindHandler(const TavikAttackHandler& loop) const {
    return loop.poisonThrowerHandler.get();
}

void TavikPoisonView::ShootThePoison(RangedWeaponHandler& handler, TavikCommonView& aimedAt,
                                     float speed) {
    // Reset before the launch because the flight's placements add to it; each throw then starts
    // from the same spin.
    spinAngles_ = kPoisonSpinStart;
    launch(handler, aimedAt, speed);
}

void TavikPoisonView::launchFrom(RangedWeaponHandler& handler, TavikCommonView& aimedAt,
                                 float speed) {
    ShootThePoison(handler, aimedAt, speed);
}

void TavikPoisonView::afterPlacement() {
    // The angles are a turn added to the model's current rotation, not its orientation. The first
    // placement turns it by (32, 154, 58.5) * 0.7 = (22.4, 107.8, 40.95) degrees, the second by
    // (23.8, 110.6, 39.9), so the turn per frame changes during the flight.
    spinAngles_ += kPoisonSpinStep;
    if (tp::GameObject* model = poisonHolder.get())
        model->transform().rotate(spinAngles_ * kPoisonSpinRate, tp::Space::Self);
}

void TavikPoisonView::afterDamage() {
    // Hides just the model. The projectile itself stays active, so the hit effect under it can go
    // on playing until the object is destroyed.
    if (tp::GameObject* model = poisonHolder.get())
        model->setActive(false);
}

} // namespace battle
