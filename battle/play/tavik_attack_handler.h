// The fight loop of a battle unit.
#pragma once

// A unit's fight loop: approach the current target, stand for a short random pause, attack
// through the unit's weapon, repeat. Also the shield block, the berserker's leap and the weapon
// drop at death.

#include <platform/core/component.h>
#include <platform/core/type_decl.h>
#include <platform/maths/euler_quat_memo.h>
#include <platform/maths/types.h>

namespace battle {

class TavikCommonView;
class TavikBowHandler;
class TavikGiantHandler;
class TavikMagicHandler;
class TavikSwordHandler;
class TavikClubberHandler;
class TavikSwordShieldHandler;
class TavikBreskerHandler;
class TavikBombManHandler;
class TavikSpearManHandler;
class TavikBalloonArcharHandler;
class TavikStoneThrowerHandler;
class TavikPoisonThrowerHandler;

class TavikAttackHandler final : public tp::Component {
public:
    tp::Handle<TavikCommonView> playerCommonView;
    // Only the weapon the unit carries is set.
    tp::Handle<TavikBowHandler> bowHandler;
    tp::Handle<TavikGiantHandler> giantHandler;
    tp::Handle<TavikMagicHandler> magicHandler;
    tp::Handle<TavikSwordHandler> swordHandler;
    tp::Handle<TavikClubberHandler> clubberHandler;
    tp::Handle<TavikSwordShieldHandler> swordShieldHandler;
    tp::Handle<TavikBreskerHandler> breskerHandler;
    tp::Handle<TavikBombManHandler> bombmanHandler;
    tp::Handle<TavikSpearManHandler> spearManHandler;
    tp::Handle<TavikBalloonArcharHandler> balloonArcharHandler;
    tp::Handle<TavikStoneThrowerHandler> stoneThrowerHandler;
    tp::Handle<TavikPoisonThrowerHandler> poisonThrowerHandler;
    float minAttackDelta = 0.1f;
    float maxAttackDelta = 0.25f;
    float nextAttackDelat = 0;
    float deltaTimeCounter = 0;
    float animationDeltaTime = 1.0f; // the attack duration handed to the weapon
    float runSpeed = 5;
    bool isMoveTowardsTarget = false;
    bool isShooting = false;
    float minDistance = 0;
    float maxDistance = 0;
    float currentDistance = 0;
    tp::Quat approachRotation{1, 0, 0, 0};
    bool isBlockingAttack = false;
    bool isFirstAttack = false; // the berserker's leap has started

    static void describe(tp::TypeDecl<TavikAttackHandler>& d);
    void start() override;       // the draws
    void fixedUpdate() override; // the loop

    void InitializePlayer(TavikCommonView& view);
    void InitializeWeapon();
    // The end of one attack; every weapon calls it.
    void ShootDone();
    void TriggerFireAnimation(bool on);
    void DoUseShield();
    void LooseWeapon();

    void MovetowardsTartget();
    void GetReadyToShoot();
    void ShootNow(TavikCommonView* target, float wait);

    // Turns worked out afresh; a unit running on one heading reuses the last.
    int32_t facingConversions() const { return facingTurn_.conversions(); }

private:
    tp::Sequence BlockAttack();
    // Turns toward the target's yaw, keeping this unit's own pitch and roll.
    tp::Quat facing(const TavikCommonView& target);
    void startLeap(const TavikCommonView& target);
    bool hasAnyWeapon() const;

    tp::EulerQuatMemo facingTurn_;
};

} // namespace battle
