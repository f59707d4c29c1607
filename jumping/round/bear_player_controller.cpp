// The bear: taps into jumps by impulse or hop, the flip, landings, death and the revive point.
#include <jumping/round/bear_player_controller.h>
#include <jumping/round/game_controller.h>
#include <jumping/round/level_chooser_hooks.h>
#include <platform/animation/animator.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/maths/random.h>
#include <platform/physics/collider.h>
#include <platform/physics/rigidbody.h>
#include <platform/tween/tweens.h>
#include <platform/ui/ui.h>

#include <algorithm>
#include <string>

namespace jumping {

using GameMode = gameController::GameMode;
using BearFace = gameController::BearFace;

namespace {

// Turns taps into the bear's jumps and follows them to a landing or a death. While a round runs,
// update hands a tap through ClickMove to takeTap, which raises tapCount and picks the first or
// second jump by it; a foot contact or jumpOnNewStack sets the count back to 0. Mode, tutorial
// step and character are read from the hub, which also takes the sound, face and camera calls.
// resetJump has to run when a speed level starts, because start leaves the jump duration at 1.
GameMode modeOf(const gameController& hub) {
    return hub.currGameModeData.currentGameMode;
}

bool inTutorial(const gameController& hub) {
    return modeOf(hub) == GameMode::NORMAL_GAME_MODE && !hub.isFirstTourialFinished;
}

// The normal and perfect modes jump by physics; the two speed modes by a tween hop.
bool jumpsByImpulse(const gameController& hub) {
    return modeOf(hub) == GameMode::NORMAL_GAME_MODE || modeOf(hub) == GameMode::PERFECT_LEVEL_MODE;
}

} // namespace

void playerController::describe(tp::TypeDecl<playerController>& d) {
    d.field("isAlive", &playerController::isAlive)
        .field("petNO", &playerController::petNO)
        .field("lastSuccessfulJumpPos", &playerController::lastSuccessfulJumpPos)
        .field("oriJumpPos", &playerController::oriJumpPos)
        .field("lastSuccessfulJumpRotation", &playerController::lastSuccessfulJumpRotation)
        .field("tutorialJumpNum", &playerController::tutorialJumpNum)
        .method("jumpOnNewStack", &playerController::jumpOnNewStack)
        .method("finishjump", &playerController::finishjump)
        .method("resetJump", &playerController::resetJump)
        .method("dead", &playerController::dead)
        .method("deadEnd", &playerController::deadEnd)
        .method("resteNormalJumpNum", &playerController::resteNormalJumpNum);
    d.state("tapCount", &playerController::tapCount)
        .state("jumpDuration", &playerController::jumpDuration)
        .state("jumpStartPos", &playerController::jumpStartPos)
        .state("tweenJumping", &playerController::isTweenJumping);
}

gameController* playerController::hubOrNull() {
    // Looked up again whenever the handle is empty, so a hub that appears after start is still
    // found.
    if (!hub_)
        hub_ = gameController::find();
    return hub_.get();
}

tp::Animator* playerController::animator() const {
    // An animator on the bear's own object wins over one on a child.
    if (auto* own = gameObject().getComponent<tp::Animator>())
        return own;
    return gameObject().getComponentInChildren<tp::Animator>(true);
}

tp::Rigidbody* playerController::body() const {
    return gameObject().getComponent<tp::Rigidbody>();
}

void playerController::start() {
    hub_ = gameController::find();
    tapCount = 0;
    if (hub_ && !hub_->isFirstTourialFinished)
        tutorialJumpNum = 0;
    lastSuccessfulJumpPos = transform().position();
    oriJumpPos = lastSuccessfulJumpPos;
    lastSuccessfulJumpRotation = transform().rotation();
    jumpDuration = 1;
}

void playerController::update() {
    gameController* hub = hubOrNull();
    // Taps are read only while a round is running and no saveMeRecoryCount is pending; otherwise a
    // tap is dropped, not kept for later.
    if (!hub || hub->isGameOver || hub->isGameLevelFinished || hub->isGamePaused ||
        !hub->gameStart || hub->saveMeRecoryCount != 0)
        return;
    ClickMove();
    if (!inTutorial(*hub))
        return;
    // tapCount was just updated by ClickMove, so the first tap moves the tutorial on in the same
    // frame.
    if (tapCount == 1 && hub->tourialStep == 0)
        hub->startTourial(1);
    else if (tapCount > 1 && hub->tourialStep == 1)
        hub->startTourial(2);
}

void playerController::ClickMove() {
    gameController* hub = hubOrNull();
    if (!hub)
        return;
    // A press on a button must not also make the bear jump.
    if (!engine().input().pointerWentDown() || tp::pointerOverUi())
        return;
    takeTap(*hub);
}

void playerController::takeTap(gameController& hub) {
    tapCount += 1;
    if (inTutorial(hub)) {
        // Held at 2 however often the player taps.
        tutorialJumpNum = std::min(tutorialJumpNum + 1, 2);
        if (hub.tourialStep == 2) {
            hub.tourialStep = 3;
            hub.finishTourial(3);
        }
    }
    if (hub.currBearfaceType == BearFace::CHEERING)
        hub.changeBearFace(BearFace::PRESET);
    // Kept from the first tap only, so a second hop made in mid-air still aims at the spot the
    // bear left, not at a point in the air.
    if (tapCount <= 1)
        jumpStartPos = transform().position();
    // The count has already gone up, so it can pass 2; it stays there until a landing, death or
    // reset clears it.
    if (tapCount > 2)
        return; // a third tap in the air does nothing

    const gameController::bearStruct* character = hub.currentCharacter();
    tp::Animator* anim = animator();
    if (tapCount == 1) {
        if (anim)
            anim->setTrigger("jump");
        hub.playRandomEffect(hub.currentJumpingSound());
        if (jumpsByImpulse(hub))
            jumpImpulse(hub.firstJumpBaseImpulse, character ? character->firstJumpAdd : 0);
    } else {
        // Forces the state back to idle first, so that the jump animation starts over instead of
        // carrying on from the first jump.
        if (anim) {
            anim->play("idle");
            anim->setTrigger("jump");
        }
        hub.playRandomEffect(hub.currentJumpingSound());
        // The first hop may still be running; left alive, it would move the bear together with the
        // new one.
        jumpTween.kill();
        auto& random = tp::processRandom();
        const float u1 = random.value();
        const float u2 = random.value();
        // A character with 3 or more stars spins backwards on half of the draws; with fewer stars,
        // or no character, the turn is always 360.
        float angle = 360;
        if (character && u2 <= 0.5f)
            angle = character->stars < 3 ? 360.0f : -360.0f;
        const tp::Vec3 axis = u1 > 0.5f ? tp::Vec3{1, 0, 0} : tp::Vec3{0, 1, 0};
        // Half the jump's length, so the flip ends before the landing: 1 s of a 2 s jump.
        tp::tween::localRotateBy(transform(), axis, angle, jumpDuration * 0.5f);
        if (jumpsByImpulse(hub))
            jumpImpulse(hub.secondJumpBaseImpulse, character ? character->secondJumpAdd : 0);
    }

    // The tween owns the position here, so the body is frozen to keep gravity and contacts from
    // pulling against it. dead lifts the freeze again.
    if (!jumpsByImpulse(hub)) {
        if (tp::Rigidbody* rb = body())
            rb->constraints = tp::kFreezeAll;
        jumpTween = tp::tween::jump(transform(), jumpStartPos, kTweenJumpPower, 1, jumpDuration);
    }
}

void playerController::jumpImpulse(float base, float characterAdd) {
    // characterAdd is a fraction on top of the base: base 5 with 0.2 gives 6, and 0 leaves the
    // base as it is.
    if (tp::Rigidbody* rb = body())
        rb->addForce({0, base * (1 + characterAdd), 0}, tp::ForceMode::Impulse);
}

void playerController::onCollisionEnter(const tp::Collision& collision) {
    // Only the collider on the object named "foot" counts; touching something with another part of
    // the body gives no new jumps.
    if (collision.thisCollider && collision.thisCollider->gameObject().name() == "foot")
        tapCount = 0; // on the ground again: two more jumps
}

void playerController::jumpOnNewStack() {
    gameController* hub = hubOrNull();
    // Stops the hop even when there is no hub, so it cannot carry the bear away from where it
    // landed.
    jumpTween.kill();
    if (!hub)
        return;
    if (inTutorial(*hub))
        finishjump();
    // The cheer starts once perfectTimesMax reaches 5.
    if (tp::Animator* anim = animator())
        anim->setTrigger(hub->perfectTimesMax < 5 ? "idle" : "cheer");
    hub->stackNumOneRound += 1;
    hub->moveUpCamera();
    tapCount = 0;
}

void playerController::finishjump() {
    tapCount = 0;
    tutorialJumpNum = 0;
    if (gameController* hub = hubOrNull()) {
        // Raised first, so finishTourial receives the new step: from 1 it is called with 2.
        hub->tourialStep += 1;
        hub->finishTourial(hub->tourialStep);
    }
}

void playerController::resetJump() {
    jumpTween.kill();
    // Speed and duration are set as a pair whose product stays near 1 (0.5 x 2, 1.5 x 0.67), so
    // the animation keeps pace with the jump. Changing one means changing the other.
    float animationSpeed = 1;
    jumpDuration = 1;
    if (gameController* hub = hubOrNull()) {
        if (modeOf(*hub) == GameMode::SPACE_LEVEL_MODE) {
            animationSpeed = 0.5f;
            jumpDuration = 2;
        } else if (modeOf(*hub) == GameMode::HIGH_LEVEL_MODE) {
            animationSpeed = 1.5f;
            jumpDuration = 0.67f;
        }
    }
    if (tp::Animator* anim = animator())
        anim->speed = animationSpeed;
    tapCount = 0;
}

void playerController::dead() {
    gameController* hub = hubOrNull();
    if (!hub)
        return;
    // Runs before anything else about the death, and in every mode.
    hub->saveHeighestScore();
    if (HubServices* services = hub->services(); services && services->isRandomCharsPlaying())
        markTryCharacterTried(*hub);
    jumpTween.kill();
    tp::Animator* anim = animator();
    if (anim) {
        // A trigger set while its own state showed (the landing's "idle") still waits, and
        // would end the fall before its "deadEnd" event: in a level the retry box never came.
        for (const char* trigger : {"idle", "jump", "cheer"})
            anim->resetTrigger(trigger);
        anim->play("dead");
    }
    if (!hub->isFirstTourialFinished) {
        tutorialJumpNum = 0;
        hub->tutorialStackNum -= 1;
    }
    hub->playRandomEffect(hub->currentFailedSound());
    // A hop leaves the body frozen; without these three settings the bear would hang in place
    // instead of falling.
    if (tp::Rigidbody* rb = body()) {
        rb->isKinematic = false;
        rb->constraints = tp::kConstraintsNone;
        rb->useGravity = true;
    }
    // Either face is equally likely.
    hub->changeBearFace(tp::processRandom().value() < 0.5f ? BearFace::CRY : BearFace::ANGRY);
    tapCount = 0;
    if (modeOf(*hub) == GameMode::NORMAL_GAME_MODE)
        hub->moveDeadCamera();
}

void playerController::markTryCharacterTried(gameController& hub) {
    bool changed = false;
    // No early exit: each untried entry with this index is marked, and the save below happens only
    // if one changed.
    for (auto& entry : hub.bearTryLists) {
        if (!entry.isTried && entry.index == hub.lastPlayerBearIndex) {
            entry.isTried = true;
            changed = true;
        }
    }
    if (changed)
        hub.saveRandomCharsToday();
}

void playerController::deadEnd() {
    gameController* hub = hubOrNull();
    // The normal mode shows nothing from this event.
    if (!hub || modeOf(*hub) == GameMode::NORMAL_GAME_MODE)
        return;
    // In a level the chooser shows the cost of another try; where there is no chooser, the
    // indicator group is switched on instead.
    if (LevelChooserHooks* chooser = hub->levelChooser())
        chooser->showLevelCost();
    else if (hub->indicatorGroup)
        hub->indicatorGroup->setActive(true);
}

} // namespace jumping
