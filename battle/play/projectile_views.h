// The missiles of the ranged weapons: a template prepared once per unit, copied for each shot,
// flown on an arc to where the target's aim point was at launch, and stuck in what it hits.
#pragma once

#include <battle/play/battle_refs.h>
#include <platform/core/component.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>
#include <platform/physics/contacts.h>

namespace tp {
class ParticleSystem;
class Rigidbody;
} // namespace tp

namespace battle {

class RangedWeaponHandler;
class TavikAttackHandler;
class TavikCommonView;
class TavikParticleController;
struct PlayerAndOpponentParticle;

// What the five share; each member declares these under its own content names.
class ProjectileView : public tp::Component, public tp::ContactListener {
public:
    // The layers a projectile reacts to.
    static constexpr int32_t kUnitLayer = 8;
    static constexpr int32_t kGroundLayer = 6;

    tp::Handle<TavikCommonView> playerCommonView; // the shooter
    // The handler that launched this copy ("thisBowHandler", "thisStoneThorwerHandler", ...).
    tp::Handle<RangedWeaponHandler> launcher;
    tp::Handle<TavikCommonView> target;
    bool isHit = false;
    bool isShoot = false;
    float distanceFromTarget = 0;
    float up = 2;
    float divTime = 20; // distance flown per second
    tp::Handle<tp::Rigidbody> arrowRb;
    float curve = 0; // world height of the arc's centre
    float angle = 0;
    tp::Handle<tp::ParticleSystem> arrowParticle;
    tp::Handle<tp::ParticleSystem> arrowTrailParticle; // optional
    tp::Handle<tp::ParticleSystem> hitParticle;

    // Side colours and the projectile's own hit particle, on the template.
    void InitializeArrow(TavikCommonView& shooter);
    void ShootTheArrow(RangedWeaponHandler& handler, TavikCommonView& aimedAt, float speed);
    // How the launching handler sends this member off (the poison has its own launch).
    virtual void launchFrom(RangedWeaponHandler& handler, TavikCommonView& aimedAt, float speed);
    void UpdateLookRotation();

    void onTriggerStay(tp::Collider& other) override;

    bool hasHitGround() const { return isHitGround_; }
    tp::Vec3 targetInitialPosition() const { return targetInitialPos_; }

protected:
    struct Profile {
        PlayerAndOpponentParticle TavikParticleController::*hitSlot;
        float hitParticleScale;
        bool stopHitParticleWhenMade;  // and rescaled before each play (the stone)
        bool damageBeforeParticle;     // the balloon arrow
        float detachedHitParticleLife; // > 0: the copy leaves the projectile when it plays
        bool destroyedOnGround;
        bool missAlongUp; // else along the forward axis
        float missLifetime;
    };
    virtual const Profile& profile() const = 0;
    // The shooter's handler of this member's kind, whose gradients colour the trail.
    virtual RangedWeaponHandler* kindHandler(const TavikAttackHandler& loop) const = 0;
    // Points the projectile along its arc; `next` is where it will be one frame later.
    virtual void orientInFlight(tp::Vec3 next, tp::Vec3 nextFromCentre, tp::Vec3 throwDirection);
    virtual void afterPlacement() {}
    virtual void afterDamage() {}
    void launch(RangedWeaponHandler& handler, TavikCommonView& aimedAt, float speed);

    tp::Sequence ArrowMove(tp::Vec3 from, tp::Vec3 to, float totalTime);

private:
    void SetHitParticle();
    void PlayHitParticle(TavikCommonView& struck);
    void damage(TavikCommonView& struck);
    void hitTarget(TavikCommonView& struck);
    void hitGround();
    void miss();

    tp::Vec3 targetInitialPos_{0};
    float shootSpeed_ = 0;
    tp::Vec3 launchPosition_{0};
    bool isHitGround_ = false;
};

class TavikArrowView final : public ProjectileView {
public:
    static void describe(tp::TypeDecl<TavikArrowView>& d);

protected:
    const Profile& profile() const override;
    RangedWeaponHandler* kindHandler(const TavikAttackHandler& loop) const override;
};

class TavikBalloonArrowView final : public ProjectileView {
public:
    ObjectRef balloonObj;
    ObjectRef balloon;

    static void describe(tp::TypeDecl<TavikBalloonArrowView>& d);

protected:
    const Profile& profile() const override;
    RangedWeaponHandler* kindHandler(const TavikAttackHandler& loop) const override;
};

class TavikSpearView final : public ProjectileView {
public:
    static void describe(tp::TypeDecl<TavikSpearView>& d);

protected:
    const Profile& profile() const override;
    RangedWeaponHandler* kindHandler(const TavikAttackHandler& loop) const override;
    // Forward away from the arc's centre, up never pointing back along the throw.
    void orientInFlight(tp::Vec3 next, tp::Vec3 nextFromCentre, tp::Vec3 throwDirection) override;
};

class TavikStoneView final : public ProjectileView {
public:
    static void describe(tp::TypeDecl<TavikStoneView>& d);

protected:
    const Profile& profile() const override;
    RangedWeaponHandler* kindHandler(const TavikAttackHandler& loop) const override;
};

class TavikPoisonView final : public ProjectileView {
public:
    ObjectRef poisonHolder; // the spinning model, hidden on a hit

    static void describe(tp::TypeDecl<TavikPoisonView>& d);
    void ShootThePoison(RangedWeaponHandler& handler, TavikCommonView& aimedAt, float speed);
    void launchFrom(RangedWeaponHandler& handler, TavikCommonView& aimedAt, float speed) override;

protected:
    const Profile& profile() const override;
    RangedWeaponHandler* kindHandler(const TavikAttackHandler& loop) const override;
    void afterPlacement() override;
    void afterDamage() override;

private:
    tp::Vec3 spinAngles_{0};
};

} // namespace battle
