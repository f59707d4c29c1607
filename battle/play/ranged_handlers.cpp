// The ranged weapons' shared wait, launch at the first living enemy and drop, and each kind.
#include <battle/play/projectile_views.h>
#include <battle/play/ranged_handlers.h>
#include <battle/play/tavik_attack_handler.h>
#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_player_view.h>
#include <battle/play/weapon_steps.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/physics/collider.h>
#include <platform/physics/rigidbody.h>
#include <platform/render/mesh_renderer.h>

#include <cmath>

namespace battle {

namespace {

// Carries a ranged attack from a prepared template to a launched projectile: the base class does
// the work, and the five kinds supply a profile, a projectile lookup and their content names.
// start() checks the scene data, prepares the template and arms the handler. Shoot() then copies
// the template into the holder and starts WaitAndShoot(), which waits, refreshes the opponents,
// launches the copy and reports to the attack handler. The copy passes between these steps in
// shotProjectile, and the template pose recorded in start() is reused by later shots. Shoot()
// refuses to run until start() has armed the handler.
template <class T>
void describeRanged(tp::TypeDecl<T>& d, const char* projectileName) {
    using R = RangedWeaponHandler;
    d.field("speed", &R::speed)
        .field("attackHandler", &R::attackHandler)
        .field("orgArrow", &R::orgArrow)
        .field(projectileName, &R::shotProjectile)
        .field("targetOpponent", &R::targetOpponent)
        .field("arrowHolder", &R::arrowHolder)
        .field("damage", &R::damage);
}

// Binds two content names that differ per kind to the same two base members, so start() and
// LooseWeapon() need no per-kind code. The throwers skip this call because their profiles drop no
// weapon.
template <class T>
void describeDroppedWeapon(tp::TypeDecl<T>& d, const char* body, const char* collider) {
    using R = RangedWeaponHandler;
    d.field(body, &R::weaponBody).field(collider, &R::weaponCollider);
}

template <class T>
void describeGradients(tp::TypeDecl<T>& d) {
    using R = RangedWeaponHandler;
    d.field("playerArrowGradient", &R::playerArrowGradient)
        .field("opponentArrowGradient", &R::opponentArrowGradient);
}

// Looks up one concrete view type and hands it back as the base pointer, so the shared steps can
// work without knowing the kind. Another kind's projectile on the object does not count as a
// match.
template <class View>
ProjectileView* typedProjectile(const tp::GameObject& object) {
    return object.getComponent<View>();
}

} // namespace

// ---- shared steps

TavikCommonView* RangedWeaponHandler::owner() const {
    return weaponOwner(attackHandler);
}

void RangedWeaponHandler::InitializeWeapon(TavikAttackHandler& handler) {
    bindWeapon(*this, attackHandler, handler, profile().attackType);
}

// Applied to both the template in start() and the copy in Shoot(), so the two lookups follow the
// same path. With projectileOnFirstChild set, the root itself and later children are not searched,
// and a root without children gives nullptr.
ProjectileView* RangedWeaponHandler::projectileOf(const tp::GameObject& root) const {
    if (!profile().projectileOnFirstChild)
        return projectileOn(root);
    const tp::GameObject* first = root.childCount() > 0 ? root.child(0) : nullptr;
    return first ? projectileOn(*first) : nullptr;
}

void RangedWeaponHandler::start() {
    TavikCommonView* hub = owner();
    tp::GameObject* source = orgArrow.get();
    ProjectileView* projectile = source ? projectileOf(*source) : nullptr;
    // Kinds that drop nothing pass without a body and collider; the others need both, since
    // LooseWeapon() hands both on.
    const bool weaponPresent = !profile().dropsWeapon || (weaponBody && weaponCollider);
    armed_ = hub && projectile && arrowHolder && weaponPresent;
    if (!armed_) {
        tp::logError(tp::describeOwner(this) +
                     ": unit hub, projectile template, arrow holder or weapon missing; "
                     "this unit will not attack");
        return;
    }
    // Runs on the template, before Shoot() can copy it, so the preparation is done once rather
    // than per shot.
    projectile->InitializeArrow(*hub);
    source->setActive(profile().templateShownAtStart);
    // Recorded here because Shoot() places the copies by these values and does not read the
    // template's pose again.
    orgArrowLocalPos_ = source->transform().localPosition();
    orgArrowLocalRot_ = source->transform().localRotation();
}

// Makes the held copy and starts the timed part; the launch itself happens later in
// WaitAndShoot(). The template and holder are resolved again on each call, because either may have
// gone since start() armed the handler.
void RangedWeaponHandler::Shoot(TavikCommonView* target, float wait) {
    tp::GameObject* source = orgArrow.get();
    tp::GameObject* holder = arrowHolder.get();
    if (!armed_ || !source || !holder) {
        tp::logError(tp::describeOwner(this) + ": attack refused, no projectile template");
        return;
    }
    const Profile& p = profile();
    if (p.hideTemplateBeforeCopy)
        source->setActive(false);
    tp::GameObject& copy = engine().instantiate(*source, holder);
    ProjectileView* projectile = projectileOf(copy);
    // Stored before the null check, so a failed lookup also clears the projectile of the previous
    // attack.
    shotProjectile = projectile;
    if (!projectile) {
        tp::logError(tp::describeOwner(this) + ": attack refused, the copy has no projectile");
        return;
    }
    tp::GameObject& shot = projectile->gameObject();
    // The template's own placement, applied to the projectile object of the copy.
    shot.transform().setLocalPosition(orgArrowLocalPos_);
    shot.transform().setLocalRotation(orgArrowLocalRot_);
    shot.setActive(true);
    // Records the target named at the start of the attack. The launch does not read it:
    // launchAtFirstEnemy() asks the hub for its current target after the wait.
    targetOpponent = target;
    if (p.hideTemplateAfterCopy)
        source->setActive(false);
    startSequence(WaitAndShoot(wait));
}

// Returns false just when the hub has no target. A held projectile that has gone is logged but
// still gives true, so WaitAndShoot() goes on to its follow-through and ShootDone().
bool RangedWeaponHandler::launchAtFirstEnemy(TavikCommonView& hub) {
    TavikCommonView* aimedAt = hub.currentTarget();
    if (!aimedAt)
        return false;
    // The heading is target minus own position: from (1, 0, 2) to an enemy at (4, 0, 6) it is (3,
    // 0, 4).
    faceHeading(transform(), aimedAt->transform().position() - transform().position());
    ProjectileView* projectile = shotProjectile.get();
    if (!projectile) {
        tp::logError(tp::describeOwner(this) + ": the held projectile is gone; nothing launched");
        return true;
    }
    // A virtual call, so the poison can use its own launch while the other kinds share one.
    projectile->launchFrom(*this, *aimedAt, speed);
    return true;
}

tp::Sequence RangedWeaponHandler::WaitAndShoot(float watiTime) {
    const Profile& p = profile();
    // Kinds with a release delay let go at their own configured time and use watiTime afterwards,
    // to work out the follow-through.
    co_await tp::WaitSeconds{p.releaseDelay ? customWaitTimeTillShoot : watiTime};

    // Resolved after the wait rather than before it, since the unit may have been removed
    // meanwhile.
    TavikCommonView* hub = owner();
    if (!hub)
        co_return;
    // Must come before launchAtFirstEnemy(), so that the target is taken from the refreshed list
    // and not from the one at the start of the attack.
    if (TavikPlayerView* view = hub->playerView.get())
        view->UpdateOpponentList();
    // A shooter that died during the wait launches nothing, and the sequence ends without
    // ShootDone().
    if (hub->isDead)
        co_return;
    if (!launchAtFirstEnemy(*hub)) {
        // With nobody left to aim at, the fire animation flag is cleared and the attack ends
        // without ShootDone().
        hub->setAnimatorBool(hub->fireHash, false);
        co_return;
    }
    if (p.releaseDelay) {
        // Waits out the rest of the attack. With a release at 0.4 and watiTime 1.0 it waits 0.6
        // more, 1.0 in total. The absolute value keeps the wait from going negative when the
        // release time is the larger one.
        co_await tp::WaitSeconds{std::fabs(customWaitTimeTillShoot - watiTime)};
        if (p.showTemplateAfterThrow) {
            if (tp::GameObject* source = orgArrow.get())
                source->setActive(true);
        }
    }
    if (TavikAttackHandler* loop = attackHandler.get())
        loop->ShootDone();
}

// Takes effect once: the flag makes repeated calls return early. Kinds that drop nothing leave
// before the flag is set.
void RangedWeaponHandler::LooseWeapon() {
    if (weaponLost_ || !profile().dropsWeapon)
        return;
    weaponLost_ = true;
    dropWeapon(weaponCollider, weaponBody);
}

// ---- bow

void TavikBowHandler::describe(tp::TypeDecl<TavikBowHandler>& d) {
    describeRanged(d, "shootedArrow");
    describeDroppedWeapon(d, "bowRb", "bowCollider");
    describeGradients(d);
}

const RangedWeaponHandler::Profile& TavikBowHandler::profile() const {
    // Built on the first call and shared by all bow handlers, so the returned reference stays
    // valid and the values must hold for the kind, not for one unit.
    static const Profile p{.attackType = AttackType::bow,
                           .projectileOnFirstChild = true,
                           .templateShownAtStart = true,
                           .hideTemplateBeforeCopy = true,
                           .hideTemplateAfterCopy = false,
                           .releaseDelay = false,
                           .showTemplateAfterThrow = false,
                           .dropsWeapon = true};
    return p;
}

ProjectileView* TavikBowHandler::projectileOn(const tp::GameObject& object) const {
    return typedProjectile<TavikArrowView>(object);
}

// ---- balloon archer

void TavikBalloonArcharHandler::describe(tp::TypeDecl<TavikBalloonArcharHandler>& d) {
    describeRanged(d, "shootedBalloonArrow");
    describeDroppedWeapon(d, "bowRb", "bowCollider");
    describeGradients(d);
}

// The template starts hidden and no flag here shows it again; what becomes visible is the copy,
// which Shoot() activates.
const RangedWeaponHandler::Profile& TavikBalloonArcharHandler::profile() const {
    static const Profile p{.attackType = AttackType::balloon,
                           .projectileOnFirstChild = false,
                           .templateShownAtStart = false,
                           .hideTemplateBeforeCopy = false,
                           .hideTemplateAfterCopy = false,
                           .releaseDelay = false,
                           .showTemplateAfterThrow = false,
                           .dropsWeapon = true};
    return p;
}

ProjectileView* TavikBalloonArcharHandler::projectileOn(const tp::GameObject& object) const {
    return typedProjectile<TavikBalloonArrowView>(object);
}

// ---- spearman

void TavikSpearManHandler::describe(tp::TypeDecl<TavikSpearManHandler>& d) {
    describeRanged(d, "shootedArrow");
    describeDroppedWeapon(d, "spearRb", "spearColider");
    describeGradients(d);
    d.field("spearMesh", &TavikSpearManHandler::spearMesh);
}

// The template is in view until the first copy is made, then hidden so that the copy takes its
// place.
const RangedWeaponHandler::Profile& TavikSpearManHandler::profile() const {
    static const Profile p{.attackType = AttackType::spearman,
                           .projectileOnFirstChild = false,
                           .templateShownAtStart = true,
                           .hideTemplateBeforeCopy = false,
                           .hideTemplateAfterCopy = true,
                           .releaseDelay = false,
                           .showTemplateAfterThrow = false,
                           .dropsWeapon = true};
    return p;
}

ProjectileView* TavikSpearManHandler::projectileOn(const tp::GameObject& object) const {
    return typedProjectile<TavikSpearView>(object);
}

// ---- stone thrower

void TavikStoneThrowerHandler::describe(tp::TypeDecl<TavikStoneThrowerHandler>& d) {
    describeRanged(d, "stoneView");
    describeGradients(d);
    d.field("customWaitTimeTillShoot", &TavikStoneThrowerHandler::customWaitTimeTillShoot);
}

// The template is hidden before copying and shown again after the follow-through wait, so the
// thrower has a stone in hand for the next attack.
const RangedWeaponHandler::Profile& TavikStoneThrowerHandler::profile() const {
    static const Profile p{.attackType = AttackType::stone,
                           .projectileOnFirstChild = true,
                           .templateShownAtStart = true,
                           .hideTemplateBeforeCopy = true,
                           .hideTemplateAfterCopy = false,
                           .releaseDelay = true,
                           .showTemplateAfterThrow = true,
                           .dropsWeapon = false};
    return p;
}

ProjectileView* TavikStoneThrowerHandler::projectileOn(const tp::GameObject& object) const {
    return typedProjectile<TavikStoneView>(object);
}

// ---- poison thrower

void TavikPoisonThrowerHandler::describe(tp::TypeDecl<TavikPoisonThrowerHandler>& d) {
    describeRanged(d, "poisonView");
    describeGradients(d);
    d.field("customWaitTimeTillShoot", &TavikPoisonThrowerHandler::customWaitTimeTillShoot);
}

// Shares the stone's release delay, but the template is not hidden for the copy, so nothing has to
// be shown again after the throw.
const RangedWeaponHandler::Profile& TavikPoisonThrowerHandler::profile() const {
    // The poison thrower counts as a stone thrower for the damage rules.
    static const Profile p{.attackType = AttackType::stone,
                           .projectileOnFirstChild = false,
                           .templateShownAtStart = true,
                           .hideTemplateBeforeCopy = false,
                           .hideTemplateAfterCopy = false,
                           .releaseDelay = true,
                           .showTemplateAfterThrow = false,
                           .dropsWeapon = false};
    return p;
}

ProjectileView* TavikPoisonThrowerHandler::projectileOn(const tp::GameObject& object) const {
    return typedProjectile<TavikPoisonView>(object);
}

} // namespace battle
