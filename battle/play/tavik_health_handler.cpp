// A hit on a unit: the side bonus, the block, the knock-back or launch, and the health taken.
#include <battle/play/arena_bounds.h>
#include <battle/play/tavik_attack_handler.h>
#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_health_handler.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/play/tavik_score_handler.h>
#include <platform/core/log.h>
#include <platform/maths/random.h>
#include <platform/physics/rigidbody.h>
#include <platform/tween/tweens.h>

#include <algorithm>
#include <limits>

namespace battle {

namespace {

// Turns a hit into lost health, movement, death and coins. ReduceHealth adjusts the damage in
// order: side bonus, shield block, then the bomber's launch or push. It then clamps the health,
// refreshes the bar and either kills the target or, for a surviving opponent, pays coins through
// the level controller. Separately, update kills a living unit that has left the arena. Full
// health is captured in start and serves afterwards as the upper limit and the bar's maximum.
constexpr float kPlayerSideBonusPercent = 10;
// The draw has to reach this value to block, so a uniform draw from 0 to 1 blocks about 7 hits in
// 100.
constexpr float kShieldBlockDraw = 0.93f;
constexpr float kPlayerKnockBack = 1.0f;
constexpr float kOpponentKnockBack = 3.5f;
constexpr float kKnockBackSeconds = 0.5f;
// The push-off test uses the opponent factor for every target.
constexpr float kPushOffFactor = 3.5f;
constexpr float kPushOffDamage = 1000;
constexpr int32_t kLaunchMinScale = 5;
constexpr int32_t kLaunchMaxScale = 10; // exclusive
constexpr float kLaunchHeight = 10;
constexpr float kLaunchSeconds = 1.0f;
constexpr float kLaunchDownSpeed = -50;
constexpr float kLaunchTorque = 3000;
constexpr int32_t kFixedCoinLevels = 2;
constexpr int32_t kFixedCoins = 2;

bool canBeBlocked(AttackType type) {
    return type == AttackType::sword || type == AttackType::swordShield;
}

} // namespace

void TavikHealthHandler::describe(tp::TypeDecl<TavikHealthHandler>& d) {
    using H = TavikHealthHandler;
    d.field("playerCommonView", &H::playerCommonView)
        .field("tmpHealth", &H::tmpHealth)
        .field("hitCoins", &H::hitCoins)
        .field("isKnockBackReady", &H::isKnockBackReady)
        .field("knockBackFactor", &H::knockBackFactor);
}

void TavikHealthHandler::start() {
    // Hits must come after this copy: tmpHealth is the upper bound of the clamp in ReduceHealth,
    // and while it is still 0 a hit leaves no health at all.
    if (TavikCommonView* view = playerCommonView.get())
        tmpHealth = view->totalHealth;
    isKnockBackReady = true;
}

void TavikHealthHandler::update() {
    TavikCommonView* view = playerCommonView.get();
    // The isDead test keeps the fall and the death from being repeated while a dead unit lies
    // outside.
    if (!view || view->isDead || !ArenaBounds::isOutside(view->transform().position()))
        return;
    view->FallOffBoard();
    view->totalHealth = 0;
    view->OnDead();
}

void TavikHealthHandler::InitializePlayer(TavikCommonView& view) {
    playerCommonView = &view;
}

void TavikHealthHandler::launch(TavikCommonView& target, const TavikCommonView& attacker) {
    if (target.attackHandler)
        target.attackHandler->LooseWeapon();
    tp::Rigidbody* body = target.playerRb.get();
    if (body) {
        // A kinematic body ignores gravity, velocity and torque, so it is released before they are
        // applied below.
        body->isKinematic = false;
        body->useGravity = true;
    }
    // The upper bound is exclusive, so the factor is a whole number from 5 to 9.
    const int32_t scale = tp::processRandom().range(kLaunchMinScale, kLaunchMaxScale);
    const tp::Vec3 end = (target.transform().position() - attacker.transform().position()) *
                         static_cast<float>(scale);
    // The jump lasts a second and the unit may be destroyed meanwhile, so the callback holds a
    // handle and tests it instead of keeping the reference.
    tp::Handle<TavikCommonView> unit = &target;
    tp::tween::jump(target.transform(), end, kLaunchHeight, 1, kLaunchSeconds)
        .setEase(tp::Ease::Linear)
        .onComplete([unit, end] {
            if (TavikCommonView* u = unit.get(); u && ArenaBounds::isOutside(end))
                u->FallOffBoard();
        });
    if (body) {
        // The speed is negative along the unit's own up axis, which is downward for an upright
        // unit.
        body->setVelocity(target.transform().up() * kLaunchDownSpeed);
        body->addTorque({0, kLaunchTorque, 0});
    }
}

void TavikHealthHandler::knockBack(TavikCommonView& target, const TavikCommonView& attacker) {
    // Lowered for the whole push, so further bomb hits still cost health but start no second move
    // against this one.
    isKnockBackReady = false;
    knockBackFactor = target.isThisMainPlayer ? kPlayerKnockBack : kOpponentKnockBack;
    const tp::Vec3 offset = target.transform().position() - attacker.transform().position();
    // Height is dropped and the rest scaled: an opponent offset by (2, 1, -1) gets the end point
    // (7, 0, -3.5), a player unit (2, 0, -1).
    const tp::Vec3 end{offset.x * knockBackFactor, 0, offset.z * knockBackFactor};
    tp::Handle<TavikCommonView> unit = &target;
    tp::Handle<TavikHealthHandler> self = this;
    tp::tween::move(target.transform(), end, kKnockBackSeconds).onComplete([unit, self, end] {
        // An end point inside the arena returns with isKnockBackReady still false, so a unit that
        // stays on the board is pushed once.
        if (!ArenaBounds::isOutside({end.x, 0, end.z}))
            return;
        if (TavikCommonView* u = unit.get())
            u->FallOffBoard();
        if (TavikHealthHandler* h = self.get())
            h->isKnockBackReady = true;
    });
}

void TavikHealthHandler::ReduceHealth(float damage, TavikCommonView* attacker) {
    TavikCommonView* target = playerCommonView.get();
    if (!target)
        return;
    if (!attacker) {
        tp::logError(tp::describeOwner(this) + ": a hit with no attacker was ignored");
        return;
    }

    // The bonus goes to attackers of the main player's side: 20 damage becomes 22.
    if (attacker->isThisMainPlayer)
        damage = damage + damage * kPlayerSideBonusPercent / 100;

    if (target->attackHandler && target->attackHandler->swordShieldHandler) {
        // Drawn before the attack type is tested, so each hit on a shield bearer uses up one
        // random value, blockable or not.
        const float draw = tp::processRandom().value();
        if (draw >= kShieldBlockDraw && canBeBlocked(attacker->thisPlayerAttackType)) {
            target->attackHandler->DoUseShield();
            // A block removes the damage but not the hit: the bar is still refreshed, and a
            // surviving opponent still pays coins.
            damage = 0;
        }
    }

    if (attacker->thisPlayerAttackType == AttackType::bomber) {
        // Compared with the health before the hit, so a launched unit also reaches 0 in the clamp
        // below and dies there.
        if (damage >= target->totalHealth) {
            launch(*target, *attacker);
        } else {
            if (isKnockBackReady)
                knockBack(*target, *attacker);
            const float pushed =
                (target->transform().position().x - attacker->transform().position().x) *
                kPushOffFactor;
            // Only x is tested here. An x offset of 4 gives 14, and if that lies past the limit
            // the damage becomes 1000, ten times the default health.
            if (pushed > ArenaBounds::maxX || pushed < ArenaBounds::minX)
                damage = kPushOffDamage;
        }
    }

    // The result is exactly 0 for any overkill, 30 health less 44 damage for instance, which makes
    // the equality test below reliable. The inner max keeps the upper bound from dropping under
    // the lower one, where std::clamp is undefined.
    target->totalHealth = std::clamp(target->totalHealth - damage, 0.0f, std::max(tmpHealth, 0.0f));
    if (target->scoreHandler)
        target->scoreHandler->UpdateHealthBar(tmpHealth, target->totalHealth);

    if (target->totalHealth == 0) {
        target->OnDead();
        return;
    }
    if (target->isThisMainPlayer)
        return;

    TavikLevelController* level = TavikController::level();
    if (!level) {
        tp::logError(tp::describeOwner(this) + ": no level controller to pay the coins of a hit");
        return;
    }
    hitCoins = coinsForHit(level->GetCurrentLevelNo(), attacker->thisUnitData.unitCurrentGeneration,
                           attacker->thisUnitData.unitID, level->baseDamageChart);
    // The level total grows whoever struck the opponent; the number shown over the unit is limited
    // to hits by the main player's side.
    level->addLevelCoins(hitCoins);
    if (attacker->isThisMainPlayer && target->scoreHandler)
        target->scoreHandler->ShowScore(hitCoins);
}

int32_t coinsForHit(int32_t levelNo, int32_t attackerGeneration, const std::string& attackerID,
                    const std::vector<int32_t>& baseDamageChart) {
    if (levelNo <= kFixedCoinLevels)
        return kFixedCoins;
    if (baseDamageChart.empty()) {
        tp::logError("the coin chart is empty; a hit pays nothing");
        return 0;
    }
    const auto count = static_cast<int64_t>(baseDamageChart.size());
    // levelNo is at least 3 here and indexes the chart directly. With five entries level 3 reads
    // entry 3, and level 9 falls back to entry 4.
    const int64_t index = levelNo < count ? levelNo : count - 1;
    int64_t coins = (static_cast<int64_t>(attackerGeneration) + 1) *
                    baseDamageChart[static_cast<size_t>(index)];
    // Halved after the multiplication: generation 2 with a chart entry of 7 makes 21, and integer
    // division leaves 10.
    if (attackerID == "archar")
        coins /= 2;
    return static_cast<int32_t>(std::clamp<int64_t>(coins, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace battle
