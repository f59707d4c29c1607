// The melee weapons' shared strike, hit particle and drop, and each one's names and extras.
#include <battle/play/melee_handlers.h>
#include <battle/play/tavik_attack_handler.h>
#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_health_handler.h>
#include <battle/play/tavik_particle_controller.h>
#include <battle/play/weapon_steps.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/particles/particle_system.h>
#include <platform/physics/collider.h>
#include <platform/physics/rigidbody.h>

#include <cmath>
#include <string>

namespace battle {

namespace {

// The shared members under one member's content names.
struct MeleeNames {
    const char* collider;
    const char* body;
    const char* swing;
    const char* playerGradient;
    const char* opponentGradient;
    const char* slash;
    const char* delta;
};

// A template because each class has its own TypeDecl, while the member pointers all come from the
// shared base. Passing false for withHitParticle leaves hitParticle undeclared, so that a class
// can declare it itself or do without.
template <class T>
void describeMelee(tp::TypeDecl<T>& d, const MeleeNames& n, bool withHitParticle) {
    using M = MeleeWeaponHandler;
    d.field("attackHandler", &M::attackHandler)
        .field("targetOpponent", &M::targetOpponent)
        .field("damage", &M::damage)
        .field(n.collider, &M::weaponCollider)
        .field(n.body, &M::weaponBody)
        .field(n.swing, &M::swingParticle)
        .field(n.playerGradient, &M::playerGradient)
        .field(n.opponentGradient, &M::opponentGradient)
        .field(n.slash, &M::slashEffect)
        .field(n.delta, &M::effectDelta)
        .field("playerMat", &M::playerMat)
        .field("opponentMat", &M::opponentMat);
    if (withHitParticle)
        d.field("hitParticle", &M::hitParticle);
}

constexpr MeleeNames kWeaponNames{"weapon",
                                  "weaponRb",
                                  "weaponParticle",
                                  "playerWeaponGradient",
                                  "opponentWeaponGradient",
                                  "weaponSlashEffect",
                                  "swordEffectDelta"};

// Used both as the delay before the first strike and as the gap to the second, so changing it
// moves both.
constexpr float kBerserkerStrikeDelay = 0.65f;
constexpr float kBombFollowThrough = 0.15f;
constexpr float kBlastScale = 1.5f;
constexpr float kBlastLifetime = 5.0f;
constexpr float kDefenceParticleScale = 0.5f;

} // namespace

// ---- shared steps

TavikCommonView* MeleeWeaponHandler::owner() const {
    return weaponOwner(attackHandler);
}

void MeleeWeaponHandler::InitializeWeapon(TavikAttackHandler& handler) {
    bindWeapon(*this, attackHandler, handler, profile().attackType);
}

void MeleeWeaponHandler::start() {
    TavikCommonView* hub = owner();
    // The whole set-up below dereferences these handles without further tests, and so does
    // setUpExtra for whatever checkExtraSceneData covers. A new required handle belongs in one of
    // these two checks.
    armed_ = hub && weaponCollider && weaponBody && swingParticle && checkExtraSceneData();
    if (!armed_) {
        tp::logError(tp::describeOwner(this) +
                     ": unit hub, weapon collider, weapon body or swing effect missing; "
                     "this unit will not attack");
        return;
    }
    const bool isPlayer = hub->isThisMainPlayer;

    // While held, the weapon must follow the hand: a kinematic body ignores forces and gravity,
    // and the disabled collider touches nothing. LooseWeapon passes both to dropWeapon later.
    weaponCollider->setEnabled(false);
    weaponBody->isKinematic = true;

    // The gradient only shows while the colour-over-lifetime module is enabled, so both are set
    // together.
    swingParticle->colorOverLifetime.enabled = true;
    swingParticle->colorOverLifetime.color = isPlayer ? playerGradient : opponentGradient;

    // The slash effect is optional, unlike the parts checked above; without it, or without a
    // particle system on it, only the side's material is skipped.
    if (tp::GameObject* slash = slashEffect.get()) {
        if (auto* renderer = slash->getComponent<tp::ParticleSystem>())
            renderer->material = (isPlayer ? playerMat : opponentMat).name;
    }

    if (profile().hitSlot)
        SetHitParticle(isPlayer);
    // Runs last and only on an armed weapon, so overrides can rely on the shared parts being set
    // up.
    setUpExtra(isPlayer);
}

// Makes this unit's own copy of the side's hit effect and keeps it for reuse by each strike. If
// there is no copy, or it has no particle system, hitParticle stays as it was or becomes empty,
// and PlayHitParticle returns early on an empty handle.
void MeleeWeaponHandler::SetHitParticle(bool isPlayer) {
    tp::GameObject* copy =
        copyRegistryParticle(engine(), profile().hitSlot, isPlayer, &gameObject(), this);
    if (!copy)
        return;
    hitParticle = copy->getComponent<tp::ParticleSystem>();
    if (hitParticle && profile().zeroStartRotation)
        hitParticle->startRotation = tp::FloatRange{0};
    // Position and scale are relative to the unit, but the rotation is set in world space, so the
    // effect keeps one orientation whichever way the unit faces.
    copy->transform().setLocalPosition({0, 0, 0});
    copy->transform().setLocalScale(tp::Vec3(profile().hitParticleScale));
    copy->transform().setRotation(tp::Quat(1, 0, 0, 0));
}

// Starts one attack; wait is its intended total length in seconds, not the time until the hit. A
// refused attack returns before any sequence starts, so ShootDone is not called for it.
void MeleeWeaponHandler::Shoot(TavikCommonView* target, float wait) {
    if (!armed_) {
        tp::logError(tp::describeOwner(this) + ": attack refused, the weapon is not set up");
        return;
    }
    // Stored as a handle and read again when the strike lands, because the target may be destroyed
    // during the delay. The strike goes to whatever target is stored at that moment.
    targetOpponent = target;
    swingParticle->play();
    startSequence(WaitAndHit(wait));
}

void MeleeWeaponHandler::PlayHitParticle() {
    tp::ParticleSystem* particle = hitParticle.get();
    TavikCommonView* target = targetOpponent.get();
    if (!particle || !target)
        return;
    // Once detached, the effect stays where the blow landed instead of moving with the attacker.
    // The handle still refers to it, so later strikes move and replay the same copy. The position
    // is set after this, so the change of parent can't displace it.
    if (profile().detachHitParticleOnHit)
        particle->gameObject().setParent(nullptr);
    tp::GameObject* aim = target->attackPoint.get();
    tp::Transform& place = particle->transform();
    // Without an attack point the effect plays at the target's root position.
    place.setPosition(aim ? aim->transform().position() : target->transform().position());
    place.setRotation(tp::Quat(1, 0, 0, 0));
    particle->play();
}

// Losing the target cancels only the damage; the calling sequence carries on to endAttack. The
// owner is passed along as the source of the damage.
void MeleeWeaponHandler::hitTarget() {
    TavikCommonView* target = targetOpponent.get();
    if (!target || !target->healthHandler) {
        tp::logError(tp::describeOwner(this) + ": the struck target is gone; no damage");
        return;
    }
    target->healthHandler->ReduceHealth(damage, owner());
}

// Each WaitAndHit has to finish here, since ShootDone is how the attack loop learns that the
// attack is over. Both handles are tested because the sequence may have waited a long time since
// they were last used.
void MeleeWeaponHandler::endAttack() {
    if (swingParticle)
        swingParticle->stop();
    if (TavikAttackHandler* loop = attackHandler.get())
        loop->ShootDone();
}

// With a wait of 2 s and a strike delay of 0.85 s, the hit lands at 0.85 s, the second pause lasts
// 1.15 s and the attack ends at 2 s.
tp::Sequence MeleeWeaponHandler::WaitAndHit(float waitTime) {
    const float strike = profile().strikeDelay;
    co_await tp::WaitSeconds{strike};
    PlayHitParticle();
    hitTarget();
    // The absolute value keeps the pause from going negative when the wait is shorter than the
    // delay: a wait of 0.5 s with a delay of 0.85 s pauses 0.35 s and ends the attack at 1.2 s.
    co_await tp::WaitSeconds{std::fabs(waitTime - strike)};
    endAttack();
}

// Takes effect once per weapon; the flag is set first, so repeated calls do nothing. There is no
// way back to the held state here.
void MeleeWeaponHandler::LooseWeapon() {
    if (weaponLost_)
        return;
    weaponLost_ = true;
    dropWeapon(weaponCollider, weaponBody);
    looseExtra();
}

// ---- sword

void TavikSwordHandler::describe(tp::TypeDecl<TavikSwordHandler>& d) {
    describeMelee(d,
                  {"sword", "swordRb", "swordParticle", "playerSwordGradient",
                   "opponentSwordGradient", "swordSlashEffect", "swordEffectDelta"},
                  true);
}

// The static profile is built on first use and shared by all swords, so it can hold constants of
// the kind but nothing that belongs to one unit.
const MeleeWeaponHandler::Profile& TavikSwordHandler::profile() const {
    static const Profile p{.attackType = AttackType::sword,
                           .hitSlot = &TavikParticleController::normalSwordParticle,
                           .hitParticleScale = 1.7f,
                           .zeroStartRotation = false,
                           .detachHitParticleOnHit = false,
                           .strikeDelay = 0.85f};
    return p;
}

// ---- sword and shield

void TavikSwordShieldHandler::describe(tp::TypeDecl<TavikSwordShieldHandler>& d) {
    using S = TavikSwordShieldHandler;
    // False here because hitParticle is declared below among this class's own fields; true would
    // declare it twice.
    describeMelee(d,
                  {"swordShieldCollider", "swordShieldRb", "swordShieldParticle",
                   "playerSwordShieldGradient", "opponentSwordShieldGradient",
                   "swordShieldSlashEffect", "swordShieldEffectDelta"},
                  false);
    d.field("leftHandWeaponRb", &S::leftHandWeaponRb)
        .field("leftHandWeaponCol", &S::leftHandWeaponCol)
        .field("hitParticle", &S::hitParticle)
        .field("shieldParticle", &S::shieldParticle)
        .field("shieldParticlePos", &S::shieldParticlePos);
}

const MeleeWeaponHandler::Profile& TavikSwordShieldHandler::profile() const {
    static const Profile p{.attackType = AttackType::swordShield,
                           .hitSlot = &TavikParticleController::swordWithShieldParticle,
                           .hitParticleScale = 1.7f,
                           .zeroStartRotation = true,
                           .detachHitParticleOnHit = false,
                           .strikeDelay = 0.85f};
    return p;
}

// The shield particle is not required because setUpExtra creates it. The three handles tested here
// are the ones setUpExtra uses unguarded.
bool TavikSwordShieldHandler::checkExtraSceneData() const {
    return leftHandWeaponRb && leftHandWeaponCol && shieldParticlePos;
}

// The shield side is held the same way as the sword: no collisions and no physics until looseExtra
// reverses both settings.
void TavikSwordShieldHandler::setUpExtra(bool isPlayer) {
    leftHandWeaponCol->setEnabled(false);
    leftHandWeaponRb->isKinematic = true;

    tp::GameObject* copy =
        copyRegistryParticle(engine(), &TavikParticleController::swordWithShieldDefenceParticle,
                             isPlayer, &gameObject(), this);
    if (!copy)
        return;
    shieldParticle = copy->getComponent<tp::ParticleSystem>();
    // The copy is made under the unit and then moved to the shield's anchor. Position and scale
    // are set after the move so that they count from the anchor, which puts the effect exactly on
    // it at half scale.
    copy->setParent(shieldParticlePos.get(), true);
    copy->transform().setLocalPosition({0, 0, 0});
    copy->transform().setLocalScale(tp::Vec3(kDefenceParticleScale));
}

// The handles are tested again because LooseWeapon does not ask whether the weapon was armed, so
// it can run on a unit whose left-hand parts were missing at start.
void TavikSwordShieldHandler::looseExtra() {
    if (leftHandWeaponRb)
        leftHandWeaponRb->isKinematic = false;
    if (leftHandWeaponCol)
        leftHandWeaponCol->setEnabled(true);
}

// ---- clubber

void TavikClubberHandler::describe(tp::TypeDecl<TavikClubberHandler>& d) {
    describeMelee(d, kWeaponNames, true);
}

const MeleeWeaponHandler::Profile& TavikClubberHandler::profile() const {
    // The only melee kind that detaches its hit effect, so the burst stays at the point of impact.
    static const Profile p{.attackType = AttackType::clubber,
                           .hitSlot = &TavikParticleController::clubberParticle,
                           .hitParticleScale = 1.0f,
                           .zeroStartRotation = false,
                           .detachHitParticleOnHit = true,
                           .strikeDelay = 0.8f};
    return p;
}

// ---- berserker

void TavikBreskerHandler::describe(tp::TypeDecl<TavikBreskerHandler>& d) {
    describeMelee(d, kWeaponNames, true);
}

const MeleeWeaponHandler::Profile& TavikBreskerHandler::profile() const {
    // The berserker counts as a clubber for the damage rules.
    static const Profile p{.attackType = AttackType::clubber,
                           .hitSlot = &TavikParticleController::berskerParticle,
                           .hitParticleScale = 1.6f,
                           .zeroStartRotation = true,
                           .detachHitParticleOnHit = false,
                           .strikeDelay = kBerserkerStrikeDelay};
    return p;
}

tp::Sequence TavikBreskerHandler::WaitAndHit(float waitTime) {
    co_await tp::WaitSeconds{kBerserkerStrikeDelay};
    PlayHitParticle();
    hitTarget();
    co_await tp::WaitSeconds{kBerserkerStrikeDelay};
    PlayHitParticle();
    co_await tp::WaitSeconds{std::fabs(waitTime - 2 * kBerserkerStrikeDelay)};
    endAttack();
}

// ---- bomb man

void TavikBombManHandler::describe(tp::TypeDecl<TavikBombManHandler>& d) {
    describeMelee(d, kWeaponNames, false);
    d.field("blastParticle", &TavikBombManHandler::blastParticle);
}

const MeleeWeaponHandler::Profile& TavikBombManHandler::profile() const {
    // A null hitSlot makes start() skip SetHitParticle; the blast takes that effect's place. The
    // strike is timed by the attack's wait in the override below, not by strikeDelay.
    static const Profile p{.attackType = AttackType::bomber,
                           .hitSlot = nullptr,
                           .hitParticleScale = 1.0f,
                           .zeroStartRotation = false,
                           .detachHitParticleOnHit = false,
                           .strikeDelay = 0.0f};
    return p;
}

bool TavikBombManHandler::checkExtraSceneData() const {
    return static_cast<bool>(blastParticle);
}

// The bomb strikes at the end of the wait, not a fixed delay into it: with a wait of 2 s the
// damage falls at 2 s and the attack ends at 2.15 s.
tp::Sequence TavikBombManHandler::WaitAndHit(float waitTime) {
    tp::GameObject* source = blastParticle.get();
    if (source) {
        tp::GameObject& blast = engine().instantiate(*source, source->transform().position(),
                                                     source->transform().rotation());
        blast.transform().setLocalScale(tp::Vec3(kBlastScale));
        blast.transform().setRotation(tp::Quat(1, 0, 0, 0));
        // Kept as a handle member so that onDestroy can find the blast if the unit goes away
        // during the wait.
        pendingBlast_ = &blast;
    }
    co_await tp::WaitSeconds{waitTime};

    // Objects may be destroyed while the sequence is suspended, so both the blast and its template
    // are looked up again; the pointers from before the wait must not be reused.
    if (tp::GameObject* blast = pendingBlast_.get()) {
        // The template rides with the unit, so the blast goes where the unit stands now.
        if (source = blastParticle.get(); source)
            blast->transform().setPosition(source->transform().position());
        blast->setActive(true);
        if (auto* particle = blast->getComponent<tp::ParticleSystem>())
            particle->play();
        engine().destroy(blast, kBlastLifetime);
    }
    // From here the blast belongs to its own 5 s timer. Clearing the handle keeps onDestroy from
    // removing a blast that is already playing when the unit dies.
    pendingBlast_ = nullptr;
    hitTarget();
    co_await tp::WaitSeconds{kBombFollowThrough};
    endAttack();
}

void TavikBombManHandler::onDestroy() {
    // A blast made for an attack that never struck would otherwise wait, hidden, for the reload.
    if (tp::GameObject* blast = pendingBlast_.get())
        engine().destroy(blast);
}

} // namespace battle
