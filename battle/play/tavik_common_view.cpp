// A unit's wiring at start, its death, its fall off the board and its animator flags.
#include <battle/play/arena_bounds.h>
#include <battle/play/tavik_animation_trigger.h>
#include <battle/play/tavik_attack_handler.h>
#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_global_data.h>
#include <battle/play/tavik_health_handler.h>
#include <battle/play/tavik_input_handler.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/play/tavik_player_controller.h>
#include <battle/play/tavik_player_view.h>
#include <battle/play/tavik_score_handler.h>
#include <platform/animation/animator.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>
#include <platform/physics/collider.h>
#include <platform/physics/rigidbody.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace battle {

namespace {

// The kill pop-up of an opponent: 50 a generation, from 50.
int32_t killPopUpCoins(int32_t generation) {
    // Worked out in 64 bits, so a huge generation is capped instead of overflowing; generation 3
    // gives 200.
    const int64_t coins = static_cast<int64_t>(generation) * 50 + 50;
    return static_cast<int32_t>(std::clamp<int64_t>(coins, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

void TavikCommonView::unitData::describe(tp::TypeDecl<unitData>& d) {
    d.field("unitID", &unitData::unitID)
        .field("unitCurrentGeneration", &unitData::unitCurrentGeneration);
}

void TavikCommonView::describe(tp::TypeDecl<TavikCommonView>& d) {
    using V = TavikCommonView;
    d.field("thisPlayerAttackType", &V::thisPlayerAttackType)
        .field("thisUnitData", &V::thisUnitData)
        .field("isThisMainPlayer", &V::isThisMainPlayer)
        .field("attackHandler", &V::attackHandler)
        .field("healthHandler", &V::healthHandler)
        .field("scoreHandler", &V::scoreHandler)
        .field("inputHandler", &V::inputHandler)
        .field("playerView", &V::playerView)
        .field("totalHealth", &V::totalHealth)
        .field("attackPoint", &V::attackPoint)
        .field("isReadyToShoot", &V::isReadyToShoot)
        .field("isDead", &V::isDead)
        .field("anim", &V::anim)
        .field("targetOpponentList", &V::targetOpponentList)
        .field("floatingHash", &V::floatingHash)
        .field("runHash", &V::runHash)
        .field("fireHash", &V::fireHash)
        .field("playerRb", &V::playerRb)
        .field("playerCollider", &V::playerCollider)
        .field("isOverrideVelocityOnDead", &V::isOverrideVelocityOnDead)
        .method("OnDead", &V::OnDead);
}

void TavikCommonView::awake() {
    tp::GameObject& self = gameObject();
    attackHandler = self.getComponent<TavikAttackHandler>();
    // This runs before the lookups below, so weapon setup must not count on the score, health,
    // player view or body handles being set.
    if (attackHandler)
        attackHandler->InitializePlayer(*this);
    else
        tp::logError(tp::describeOwner(this) + ": a battle unit without TavikAttackHandler");

    scoreHandler = self.getComponent<TavikScoreHandler>();
    healthHandler = self.getComponent<TavikHealthHandler>();
    playerView = self.getComponent<TavikPlayerView>();
    inputHandler = self.getComponent<TavikInputHandler>();
    if (scoreHandler)
        scoreHandler->playerCommonView = this;
    if (healthHandler)
        healthHandler->playerCommonView = this;
    if (playerView)
        playerView->playerCommonView = this;
    if (inputHandler)
        inputHandler->playerCommonView = this;

    playerRb = self.getComponent<tp::Rigidbody>();
    // The body collider is the capsule; the larger box is the drag collider.
    tp::Collider* body = self.getComponent<tp::CapsuleCollider>();
    // Without a capsule, the first collider that is not the input handler's drag box is taken, so
    // inputHandler has to be looked up before this point.
    if (!body) {
        for (tp::Collider* c : self.getComponents<tp::Collider>())
            if (!inputHandler ||
                !inputHandler->inputCollider.refersTo(dynamic_cast<tp::BoxCollider*>(c))) {
                body = c;
                break;
            }
    }
    playerCollider = body;
    // An animator assigned beforehand is kept.
    if (!anim)
        anim = self.getComponentInChildren<tp::Animator>(true);

    // The fight loop passes these hashes to setAnimatorBool, so they must be in place before its
    // first step.
    floatingHash = tp::Animator::stringToHash(animatorClipName_fall);
    runHash = tp::Animator::stringToHash(animatorClipName_run);
    fireHash = tp::Animator::stringToHash(animatorClipName_attack);
}

void TavikCommonView::start() {
    if (!anim)
        return;
    // The trigger sits on the animator's object, which may be a child, so a lookup on the unit
    // itself could miss it.
    if (auto* trigger = anim->gameObject().getComponent<TavikAnimationTrigger>())
        trigger->playerCommonView = this;
}

void TavikCommonView::fixedUpdate() {
    // Cancels any push on a dead unit, and on every unit once the battle is over. A unit falling
    // off the board is exempt, or its fall would be stopped at each step.
    if ((isDead || TavikGlobalData::isBattleOver) && !isOverrideVelocityOnDead && playerRb)
        playerRb->setVelocity({0, 0, 0});
}

// Takes the unit out of the fight in a fixed order: body and weapon first, then the animation, the
// army list and the game-over check, and last the fall.
void TavikCommonView::OnDead() {
    if (playerRb)
        playerRb->isKinematic = true;
    isDead = true;
    if (attackHandler)
        attackHandler->LooseWeapon();
    if (playerCollider)
        playerCollider->setEnabled(false);
    isReadyToShoot = false;
    if (attackHandler)
        attackHandler->TriggerFireAnimation(false);
    if (anim)
        anim->setBool("dead", true);
    if (scoreHandler)
        scoreHandler->TogglePlayerCanvas(false);

    TavikController* hub = TavikController::get();
    if (hub && hub->playerController) {
        if (isThisMainPlayer) {
            hub->playerController->RemoveThisDeadPlayerFromList(this);
        } else {
            // Only a dead opponent shows coins; one of generation 0 shows 50.
            hub->playerController->RemoveThisFromOpponentList(this);
            if (scoreHandler)
                scoreHandler->ShowScore(killPopUpCoins(thisUnitData.unitCurrentGeneration));
        }
    } else {
        tp::logError(tp::describeOwner(this) + ": died with no battle hub to leave its army");
    }
    // The removal above comes first, so that the check is made after this unit has left its army.
    if (hub && hub->levelController)
        hub->levelController->CheckForGameOver();

    // This comes last because the fall needs a moving body and takes back the kinematic state set
    // at the top.
    if (ArenaBounds::isOutside(transform().position()))
        FallOffBoard();
}

void TavikCommonView::FallOffBoard() {
    // Without this flag fixedUpdate would zero the falling unit's velocity at each step, since
    // isDead is already set.
    isOverrideVelocityOnDead = true;
    if (playerRb) {
        // Gravity and velocity move the body only when it is not kinematic, and the constraints
        // are lifted so that it can drop and tumble freely.
        playerRb->isKinematic = false;
        playerRb->useGravity = true;
        playerRb->constraints = tp::kConstraintsNone;
    }
    if (playerCollider)
        playerCollider->setEnabled(false);
    // The drag box goes too, so neither of the unit's two colliders can catch on the board.
    if (inputHandler && inputHandler->inputCollider)
        inputHandler->inputCollider->setEnabled(false);
    // Gives the fall a start of 1 unit a second downward and clears any sideways motion.
    if (playerRb)
        playerRb->setVelocity({0, -1, 0});
}

// Writes only on a change, so the fight loop can set the run flag at each step without touching
// the animator again. A unit without an animator ignores the call.
void TavikCommonView::setAnimatorBool(int32_t hash, bool on) {
    if (anim && anim->getBool(hash) != on)
        anim->setBool(hash, on);
}

// Without an animator each flag reads as false.
bool TavikCommonView::animatorBool(int32_t hash) const {
    return anim && anim->getBool(hash);
}

// Null means either an empty list or a front entry that has been destroyed. A unit that is dead
// but still exists is returned, so callers have to test isDead themselves.
TavikCommonView* TavikCommonView::currentTarget() const {
    return targetOpponentList.empty() ? nullptr : targetOpponentList.front().get();
}

} // namespace battle
