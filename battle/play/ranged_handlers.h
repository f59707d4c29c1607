// The five ranged weapons: each launches a projectile at the first living enemy after a wait.
#pragma once

#include <battle/play/battle_refs.h>
#include <battle/play/tavik_common_view.h>
#include <platform/core/component.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>
#include <platform/particles/gradient.h>

namespace tp {
class Collider;
class MeshRenderer;
class Rigidbody;
} // namespace tp

namespace battle {

class TavikAttackHandler;
class TavikCommonView;
class ProjectileView;

// What the five share; each member declares these under its own content names.
class RangedWeaponHandler : public tp::Component {
public:
    float speed = 5;
    tp::Handle<TavikAttackHandler> attackHandler;
    ObjectRef orgArrow; // the projectile template the unit holds
    ObjectRef arrowHolder;
    tp::Handle<TavikCommonView> targetOpponent;
    float damage = 30;
    tp::Handle<tp::Rigidbody> weaponBody;    // bowRb / spearRb; none for the throwers
    tp::Handle<tp::Collider> weaponCollider; // bowCollider / spearColider
    tp::Gradient playerArrowGradient;
    tp::Gradient opponentArrowGradient;
    float customWaitTimeTillShoot = 0; // the throwers' release delay
    // The copy made for the attack in progress ("shootedArrow", "stoneView", ...).
    tp::Handle<ProjectileView> shotProjectile;

    void InitializeWeapon(TavikAttackHandler& handler);
    void Shoot(TavikCommonView* target, float wait);
    void LooseWeapon();

    void start() override; // prepares the template

    // False when required scene data was missing at start; attacks are then refused.
    bool isArmed() const { return armed_; }

protected:
    // What sets one member apart from the others.
    struct Profile {
        AttackType attackType;
        bool projectileOnFirstChild; // else on the template itself
        bool templateShownAtStart;
        bool hideTemplateBeforeCopy;
        bool hideTemplateAfterCopy;
        bool releaseDelay;           // waits customWaitTimeTillShoot, then follows through
        bool showTemplateAfterThrow; // the stone
        bool dropsWeapon;
    };
    virtual const Profile& profile() const = 0;
    // The member's projectile component on that object, or nullptr.
    virtual ProjectileView* projectileOn(const tp::GameObject& object) const = 0;

    tp::Sequence WaitAndShoot(float watiTime);

private:
    TavikCommonView* owner() const;
    ProjectileView* projectileOf(const tp::GameObject& root) const;
    // Face the refreshed target and launch; false when nothing could be launched.
    bool launchAtFirstEnemy(TavikCommonView& hub);

    tp::Vec3 orgArrowLocalPos_{0};
    tp::Quat orgArrowLocalRot_{1, 0, 0, 0};
    bool armed_ = false;
    bool weaponLost_ = false;
};

class TavikBowHandler final : public RangedWeaponHandler {
public:
    static void describe(tp::TypeDecl<TavikBowHandler>& d);

protected:
    const Profile& profile() const override;
    ProjectileView* projectileOn(const tp::GameObject& object) const override;
};

class TavikBalloonArcharHandler final : public RangedWeaponHandler {
public:
    static void describe(tp::TypeDecl<TavikBalloonArcharHandler>& d);

protected:
    const Profile& profile() const override;
    ProjectileView* projectileOn(const tp::GameObject& object) const override;
};

class TavikSpearManHandler final : public RangedWeaponHandler {
public:
    tp::Handle<tp::MeshRenderer> spearMesh;
    static void describe(tp::TypeDecl<TavikSpearManHandler>& d);

protected:
    const Profile& profile() const override;
    ProjectileView* projectileOn(const tp::GameObject& object) const override;
};

class TavikStoneThrowerHandler final : public RangedWeaponHandler {
public:
    static void describe(tp::TypeDecl<TavikStoneThrowerHandler>& d);

protected:
    const Profile& profile() const override;
    ProjectileView* projectileOn(const tp::GameObject& object) const override;
};

class TavikPoisonThrowerHandler final : public RangedWeaponHandler {
public:
    static void describe(tp::TypeDecl<TavikPoisonThrowerHandler>& d);

protected:
    const Profile& profile() const override;
    ProjectileView* projectileOn(const tp::GameObject& object) const override;
};

} // namespace battle
