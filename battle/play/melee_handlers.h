// The five melee weapons: each strikes its target a fixed delay into the attack.
#pragma once

#include <battle/play/battle_refs.h>
#include <battle/play/tavik_common_view.h>
#include <platform/core/component.h>
#include <platform/core/type_decl.h>
#include <platform/particles/gradient.h>
#include <platform/render/material.h>

#include <cstdint>

namespace tp {
class Collider;
class ParticleSystem;
class Rigidbody;
} // namespace tp

namespace battle {

class TavikAttackHandler;
class TavikCommonView;
class TavikParticleController;
struct PlayerAndOpponentParticle;

// What the five share. Each member declares these under its own content names (the sword's
// collider is "sword", the clubber's "weapon", ...).
class MeleeWeaponHandler : public tp::Component {
public:
    tp::Handle<TavikAttackHandler> attackHandler;
    tp::Handle<TavikCommonView> targetOpponent;
    float damage = 30;
    tp::Handle<tp::Collider> weaponCollider;
    tp::Handle<tp::Rigidbody> weaponBody;
    tp::Handle<tp::ParticleSystem> swingParticle;
    tp::Gradient playerGradient;
    tp::Gradient opponentGradient;
    ObjectRef slashEffect;
    float effectDelta = 0.15f;
    tp::AssetRef<tp::Material> playerMat;
    tp::AssetRef<tp::Material> opponentMat;
    tp::Handle<tp::ParticleSystem> hitParticle;

    void InitializeWeapon(TavikAttackHandler& handler);
    void Shoot(TavikCommonView* target, float wait);
    void LooseWeapon();
    void ShowSwordSlash(int32_t /*value*/) {}

    void start() override; // the side-dependent set-up

    // False when required scene data was missing at start; attacks are then refused.
    bool isArmed() const { return armed_; }

protected:
    // What sets one member apart from the others.
    struct Profile {
        AttackType attackType;
        PlayerAndOpponentParticle TavikParticleController::*hitSlot; // nullptr: no hit particle
        float hitParticleScale;
        bool zeroStartRotation;
        bool detachHitParticleOnHit;
        float strikeDelay;
    };
    virtual const Profile& profile() const = 0;

    // One attack; the reference swing strikes once after the member's delay.
    virtual tp::Sequence WaitAndHit(float waitTime);
    virtual bool checkExtraSceneData() const { return true; }
    virtual void setUpExtra(bool /*isPlayer*/) {}
    virtual void looseExtra() {}

    TavikCommonView* owner() const;
    void PlayHitParticle();
    void hitTarget();
    void endAttack();

private:
    void SetHitParticle(bool isPlayer);

    bool armed_ = false;
    bool weaponLost_ = false;
};

class TavikSwordHandler final : public MeleeWeaponHandler {
public:
    static void describe(tp::TypeDecl<TavikSwordHandler>& d);

protected:
    const Profile& profile() const override;
};

class TavikSwordShieldHandler final : public MeleeWeaponHandler {
public:
    tp::Handle<tp::Rigidbody> leftHandWeaponRb;
    tp::Handle<tp::Collider> leftHandWeaponCol;
    tp::Handle<tp::ParticleSystem> shieldParticle; // the block's defence particle
    ObjectRef shieldParticlePos;

    static void describe(tp::TypeDecl<TavikSwordShieldHandler>& d);

protected:
    const Profile& profile() const override;
    bool checkExtraSceneData() const override;
    void setUpExtra(bool isPlayer) override;
    void looseExtra() override;
};

class TavikClubberHandler final : public MeleeWeaponHandler {
public:
    static void describe(tp::TypeDecl<TavikClubberHandler>& d);

protected:
    const Profile& profile() const override;
};

class TavikBreskerHandler final : public MeleeWeaponHandler {
public:
    static void describe(tp::TypeDecl<TavikBreskerHandler>& d);

protected:
    const Profile& profile() const override;
    // Two strikes: the first with damage, the second only shows the particle.
    tp::Sequence WaitAndHit(float waitTime) override;
};

class TavikBombManHandler final : public MeleeWeaponHandler {
public:
    ObjectRef blastParticle; // the blast template, a child of the unit

    static void describe(tp::TypeDecl<TavikBombManHandler>& d);
    void onDestroy() override;

protected:
    const Profile& profile() const override;
    bool checkExtraSceneData() const override;
    tp::Sequence WaitAndHit(float waitTime) override;

private:
    ObjectRef pendingBlast_; // made at the attack's start, shown when it strikes
};

} // namespace battle
