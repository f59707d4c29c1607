// A stack's swing to the centre line and its judgement of the bear: landings by mode and body hits.
#include <jumping/round/bear_player_controller.h>
#include <jumping/round/game_controller.h>
#include <jumping/round/landing_rules.h>
#include <jumping/round/stack_controller.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/maths/random.h>
#include <platform/physics/collider.h>
#include <platform/ui/graphic.h>

#include <algorithm>
#include <string>

namespace jumping {

using GameMode = gameController::GameMode;
using BearFace = gameController::BearFace;

namespace {

// A stack turns about the hub's aroundPoint each frame until it crosses x = 0 and stops by itself,
// or until the bear touches it. A collision is boiled down to the collider kind, the other
// object's tag and a bear controller, and judgeContact passes these to the body hit or to the
// landing of the current mode. currStatus guards against counting twice: it leaves Moving for
// AutoStop at the centre, or for TouchStop on an accepted landing. Scores, the perfect chain and
// the list of moving stacks live in the hub, shared by its stacks.
bool isShown(const ObjectRef& object) {
    return object && object->activeSelf();
}

// The bear controller of the object a collider sits on: on it or on a parent.
playerController* bearAbove(tp::GameObject* object) {
    for (; object; object = object->parent())
        if (auto* bear = object->getComponent<playerController>())
            return bear;
    return nullptr;
}

int32_t clampToInt32(int64_t value) {
    // Adding to zero borrows the saturating sum, so 3000000000 comes out as 2147483647 instead of
    // wrapping to a negative label.
    int32_t out = 0;
    addPoints(out, value);
    return out;
}

} // namespace

void stackController::describe(tp::TypeDecl<stackController>& d) {
    d.field("isStackMoving", &stackController::isStackMoving)
        .field("currStatus", &stackController::currStatus)
        .field("isCurrentStackDirection", &stackController::isCurrentStackDirection)
        .field("lastCompareStack", &stackController::lastCompareStack)
        .field("currentStackSpeed", &stackController::currentStackSpeed)
        .field("cakeScoreNum", &stackController::cakeScoreNum);
}

void stackController::start() {
    currStatus = StackStaus::Moving;
    isStackMoving = true;
    hub_ = gameController::find();
}

gameController* stackController::hubOrNull() {
    // The search is repeated while the handle is empty, so a stack that starts before its hub
    // still finds it on a later frame or contact.
    if (!hub_)
        hub_ = gameController::find();
    return hub_.get();
}

void stackController::update() {
    swing(engine().time().deltaTime);
}

void stackController::swing(float frameTime) {
    gameController* hub = hubOrNull();
    // Once the round is over or the level finished, a stack still on its way freezes where it is.
    if (!hub || hub->isGameOver || hub->isGameLevelFinished || currStatus != StackStaus::Moving)
        return;
    if (!hub->aroundPoint) {
        tp::logError(tp::describeOwner(this) + ": the hub has no aroundPoint");
        return;
    }
    // Scaling by the frame time keeps the swing independent of the frame rate: speed 90 over 0.02
    // s turns by 1.8.
    transform().rotateAround(hub->aroundPoint->transform().position(), {0, 1, 0},
                             currentStackSpeed * frameTime);
    tp::Vec3 p = transform().position();
    // The flag tells which side the stack comes from: true means from negative x, false from
    // positive x. The sign of the speed has to match, because a stack already past the centre
    // stops on its first frame.
    const bool reached = isCurrentStackDirection ? p.x >= 0 : p.x <= 0;
    if (!reached)
        return;
    currStatus = StackStaus::AutoStop;
    isStackMoving = false;
    // In the level modes a stack that stops by itself counts as finished at once, without a
    // landing; the landing code checks for AutoStop so as not to count it again.
    if (hub->currGameModeData.currentGameMode != GameMode::NORMAL_GAME_MODE)
        hub->bearLevelFinishedStacks += 1;
    // The last step usually overshoots, say to x = 0.3. Snapping back to 0 makes two self-stopped
    // stacks differ by 0, within the perfect tolerance, while y and z stay as the swing left them.
    p.x = 0;
    transform().setPosition(p);
    leaveMovingStacks(*hub);
}

void stackController::onCollisionEnter(const tp::Collision& collision) {
    const tp::Collider* own = collision.thisCollider;
    // The first contact stands in when the collision names no collider of this stack. If that
    // gives none either, the contact counts as not mesh and is dropped.
    if (!own && !collision.contacts.empty())
        own = collision.contacts.front().thisCollider;
    if (!collision.collider)
        return;
    tp::GameObject& other = collision.collider->gameObject();
    playerController* bear = bearAbove(&other);
    if (!bear) {
        // When neither the touched object nor a parent carries the controller, the hub's current
        // bear is used. This is harmless for other objects, as judgeContact still goes by the tag.
        if (gameController* hub = hubOrNull(); hub && hub->currentBear)
            bear = hub->currentBear->getComponent<playerController>();
    }
    judgeContact(own && own->kind() == tp::ColliderKind::Mesh, other.tag(), bear);
}

void stackController::judgeContact(bool ownIsMesh, const std::string& otherTag,
                                   playerController* bear) {
    if (!ownIsMesh)
        return;
    // The landing and body handlers dereference hub_ without a test, so they may only be entered
    // after this lookup has succeeded.
    gameController* hub = hubOrNull();
    if (!hub || hub->isGameOver || hub->isGameLevelFinished)
        return;
    if (otherTag != "bearBottom" && otherTag != "bearBody")
        return;
    if (!bear) {
        tp::logError(tp::describeOwner(this) + ": touched by a bear without controller");
        return;
    }
    const bool levelMode = hub->currGameModeData.currentGameMode != GameMode::NORMAL_GAME_MODE;
    // A body hit is tested first and so goes the same way in every mode. The tutorial flag matters
    // only for landings in the normal mode.
    if (otherTag == "bearBody")
        hitBody(*bear);
    else if (levelMode)
        landInLevelMode(*bear);
    else if (hub->isFirstTourialFinished)
        landInNormalMode(*bear);
    else
        landInTutorial(*bear);
}

bool stackController::isPerfect() const {
    return lastCompareStack &&
           isPerfectAlignment(lastCompareStack->transform().position().x, transform().position().x);
}

void stackController::landInLevelMode(playerController& bear) {
    if (!isLandable())
        return;
    gameController& hub = *hub_;
    // Read before currStatus becomes TouchStop below. In a level of 3 rows, a last stack that
    // stopped by itself has already made the count 3; adding one for the landing would give 4, and
    // the finish test wants equality.
    const bool counted = currStatus == StackStaus::AutoStop; // counted when it stopped
    isStackMoving = false;
    bool killed = false;
    if (lastCompareStack) {
        if (isPerfect()) {
            hub.playEffect(hub.perfectJumpSound, 0);
            addToPerfectChain(hub);
            hub.highlightStacks();
            if (!counted)
                hub.bearLevelFinishedStacks += 1;
        } else {
            hub.playRandomEffect(hub.normalJumpSound);
            breakChain(hub);
            // In the perfect mode a landing off the centre loses the level, and the stack is not
            // added to the count.
            if (hub.currGameModeData.currentGameMode == GameMode::PERFECT_LEVEL_MODE) {
                bear.dead();
                hub.isGameLevelCreatFinished = true;
                hub.isGameLevelFinished = true;
                killed = true;
            } else if (!counted) {
                hub.bearLevelFinishedStacks += 1;
            }
        }
    } else {
        // With no stack below there is nothing to compare, so the landing is neither perfect nor a
        // miss, even in the perfect mode.
        hub.playRandomEffect(hub.normalJumpSound);
        if (!counted)
            hub.bearLevelFinishedStacks += 1;
    }
    currStatus = StackStaus::TouchStop;
    leaveMovingStacks(hub);
    bear.jumpOnNewStack();
    // A failed landing of the perfect mode may come after the last stack stopped by itself and
    // was counted: that level is lost, so it must not be finished.
    if (landingFinishesLevel(hub.bearLevelFinishedStacks, hub.currentGameLevel.size(), killed))
        hub.showCheeringEffectFinishLevel();
}

void stackController::landInNormalMode(playerController& bear) {
    if (!isLandable())
        return;
    gameController& hub = *hub_;
    const gameController::bearStruct* character = hub.currentCharacter();
    storeRevivePoint(bear);
    isStackMoving = false;

    const bool hasBelow = static_cast<bool>(lastCompareStack);
    if (hasBelow && isPerfect()) {
        // The chain moves on before the points are worked out, so the landing that raises the
        // multiplier already earns the higher one.
        const PerfectChain chain = advancePerfectChain({hub.perfectScore, hub.perfectTimesMax});
        hub.perfectScore = chain.perfectScore;
        hub.perfectTimesMax = chain.perfectTimesMax;
        addPoints(hub.perfectJumpTimes, 1);
        addPoints(hub.perfectJumpTimesOneRound, 1);
        // From {1, 1} the multiplier becomes 2; with both bonuses at 1 and a SpecialScoreAdd of 3
        // this gives 2 * 1 * 1 + 3 = 5. The cast makes the product 64 bits wide, and addPoints
        // then limits the sum.
        int64_t points = static_cast<int64_t>(hub.perfectTimesMax) *
                         hub.currBonusStatus.bonusPerfectScoreTimes *
                         hub.currBonusStatus.bonusAllScoreTimes;
        if (character)
            points += character->SpecialScoreAdd;
        addPoints(hub.currentScore, points);
        addPoints(hub.wholeScoles, points);
        showPerfectTxt(clampToInt32(points));
        if (hub.perfectTimesMax > 4 && hub.currBearfaceType != BearFace::COMEDY)
            hub.changeBearFace(BearFace::COMEDY);
        // The sound climbs with the multiplier and wraps round: with 5 sounds, multiplier 1 plays
        // index 0 and multiplier 6 plays index 0 again. The empty test also keeps the remainder
        // from dividing by zero.
        if (!hub.perfectJumpSound.empty())
            hub.playEffect(hub.perfectJumpSound, static_cast<size_t>(hub.perfectTimesMax - 1) %
                                                     hub.perfectJumpSound.size());
        addToPerfectChain(hub);
        hub.highlightStacks();
    } else {
        // The first stack, with none below it, also lands here and resets the multiplier, but
        // leaves the highlighted chain alone.
        hub.perfectScore = 0;
        hub.perfectTimesMax = 1;
        hub.playRandomEffect(hub.normalJumpSound);
        if (hasBelow)
            breakChain(hub);
    }

    addPoints(hub.normalJumpTimes, 1);
    addPoints(hub.normalJumpTimesOneRound, 1);
    currStatus = StackStaus::TouchStop;
    leaveMovingStacks(hub);

    // These points come on top of the perfect ones, so a perfect landing is paid twice, once by
    // each formula.
    const int64_t base = static_cast<int64_t>(cakeScoreNum) *
                         hub.currBonusStatus.bonusAllScoreTimes *
                         hub.currBonusStatus.bonusNormalScoreTimes;
    int64_t points = base;
    bool doubled = false;
    if (character) {
        // Every landing of a character rolls, perfect or not.
        doubled = tp::processRandom().value() < character->doubleScoreRateAdd;
        // Doubling covers the base only: a base of 20 with a SpecialScoreAdd of 5 gives 45 when
        // doubled and 25 when not.
        points = (doubled ? 2 : 1) * base + character->SpecialScoreAdd;
    }
    addPoints(hub.currentScore, points);
    addPoints(hub.wholeScoles, points);
    // Both texts share one label, so on a perfect landing that also doubles, this amount replaces
    // the perfect one.
    if (doubled)
        showDoubleTxt(clampToInt32(points));

    // Height and score must be up to date before the record checks below, which compare them with
    // this landing included.
    hub.currentCakeHeight += stackHeightOf(gameObject());

    // Each effect hides its marker, so each fires once a round.
    if (hub.currentCakeHeight >= hub.averageCakeHeight && isShown(hub.AverageScoreLine))
        hub.showCheeringEffectHigherAverage();
    if (hub.heighestScore < hub.currentScore && isShown(hub.HighScoreFlag))
        hub.showCheeringEffectHigherHighest();
    if (hub.highestCakeHeight < hub.currentCakeHeight && isShown(hub.HighestScoreLine))
        hub.showCheeringEffectNewHeight();

    bear.jumpOnNewStack();
}

void stackController::landInTutorial(playerController& bear) {
    if (!isLandable())
        return;
    gameController& hub = *hub_;
    if (!tutorialAcceptsLanding(hub.tourialStep, bear.tutorialJumpNum)) {
        // During a revive count other than 0 a refused landing is ignored: the stack keeps its
        // status and the bear lives.
        if (hub.saveMeRecoryCount != 0)
            return;
        hub.lastGameStack = lastCompareStack;
        hub.killerStack = &gameObject();
        bear.dead();
        hub.isGameOver = true;
        return;
    }
    storeRevivePoint(bear);
    isStackMoving = false;
    // The tutorial does not test for perfect landings, so the chain is reset each time. It adds to
    // the round's currentScore but not to wholeScoles or the jump counters.
    hub.perfectScore = 0;
    hub.perfectTimesMax = 1;
    hub.playRandomEffect(hub.normalJumpSound);
    if (lastCompareStack)
        breakChain(hub);
    hub.currentCakeHeight += stackHeightOf(gameObject());
    addPoints(hub.currentScore, static_cast<int64_t>(cakeScoreNum) *
                                    hub.currBonusStatus.bonusAllScoreTimes *
                                    hub.currBonusStatus.bonusNormalScoreTimes);
    currStatus = StackStaus::TouchStop;
    leaveMovingStacks(hub);
    bear.jumpOnNewStack();
}

void stackController::hitBody(playerController& bear) {
    gameController& hub = *hub_;
    // A stack the bear has already landed on can no longer kill it.
    if (currStatus == StackStaus::TouchStop)
        return;
    // A level mode has no revive exemption and records no killer stack: a body hit on any stack
    // not yet landed on ends the level.
    if (hub.currGameModeData.currentGameMode != GameMode::NORMAL_GAME_MODE) {
        bear.dead();
        hub.isGameOver = true;
        hub.isGameLevelCreatFinished = true;
        hub.isGameLevelFinished = true;
        return;
    }
    if (hub.saveMeRecoryCount != 0)
        return;
    // A stopped stack below the bear brushes it on the way down: no death.
    if (currStatus == StackStaus::AutoStop &&
        transform().position().y < bear.transform().position().y)
        return;
    // Both references are set before the bear dies, the stack below and the one that hit it; the
    // first is empty when this stack had none below.
    hub.lastGameStack = lastCompareStack;
    hub.killerStack = &gameObject();
    bear.dead();
    hub.isGameOver = true;
}

void stackController::addToPerfectChain(gameController& hub) {
    hub.perfectStatcs.emplace_back(&chainObjectOf(gameObject()));
    // The size is checked after this stack is added, so only the first perfect landing of a chain
    // also brings in the stack below. Two perfect landings in a row thus list three stacks.
    if (hub.perfectStatcs.size() <= 1 && lastCompareStack)
        hub.perfectStatcs.emplace_back(&chainObjectOf(*lastCompareStack));
}

void stackController::breakChain(gameController& hub) {
    // The highlight is stopped while the list still holds the chain's stacks; only then is it
    // emptied.
    hub.stopHighlightStacks();
    hub.perfectStatcs.clear();
}

void stackController::leaveMovingStacks(gameController& hub) {
    // Removal goes by identity and does nothing when the stack is absent, so a stack that left on
    // stopping by itself can safely call this again when landed on.
    std::erase_if(hub.movingStacks,
                  [this](const ObjectRef& s) { return s.refersTo(&gameObject()); });
}

void stackController::storeRevivePoint(playerController& bear) const {
    // The bear's own pose at the moment of landing is kept, not the stack's, and it is taken
    // before jumpOnNewStack runs.
    bear.lastSuccessfulJumpPos = bear.transform().position();
    bear.lastSuccessfulJumpRotation = bear.transform().rotation();
}

void stackController::showPerfectTxt(int32_t points) {
    setLabel(points);
}
void stackController::showDoubleTxt(int32_t points) {
    setLabel(points);
}

void stackController::setLabel(int32_t points) {
    // A stack without a text below it simply shows no points; the score is not affected.
    if (auto* label = gameObject().getComponentInChildren<tp::Text>(true))
        label->setText("+" + std::to_string(points));
}

} // namespace jumping
