// The fight loop's steps each fixed frame, the weapon found on the unit, the block and the leap.
#include <battle/play/melee_handlers.h>
#include <battle/play/ranged_handlers.h>
#include <battle/play/stub_handlers.h>
#include <battle/play/tavik_attack_handler.h>
#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_global_data.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/play/tavik_player_controller.h>
#include <battle/play/tavik_player_view.h>
#include <platform/animation/animator.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/maths/random.h>
#include <platform/maths/rotation.h>
#include <platform/particles/particle_system.h>
#include <platform/physics/rigidbody.h>
#include <platform/tween/tweens.h>

#include <glm/geometric.hpp>

namespace battle {

namespace {

// Runs one unit's fight, stepped by fixedUpdate: out of range the unit runs at the front entry of
// its target list, in range it counts up a pause and then hands the target to its weapon.
// isShooting holds the loop still from that hand-over until the weapon calls ShootDone, which
// draws the next pause and stopping range. InitializePlayer has to come first, since it sets the
// view that the loop reads and finds the weapon on the same object. The shield block and the leap
// run beside the loop, one as a sequence and one as a tween.
const int32_t kJumpHash = tp::Animator::stringToHash("jump");
const int32_t kBlockHash = tp::Animator::stringToHash("block");

// The part of the way to the target that the leap covers: from 8 units off it lands 2 units short.
constexpr float kLeapShare = 0.75f;
constexpr float kLeapHeight = 3;
constexpr float kLeapSeconds = 0.8f;
constexpr double kBlockSeconds = 0.5;

// Fills the slot and returns the same result as a plain pointer, so a lookup that finds nothing
// also leaves the slot empty.
template <class T>
T* findOn(tp::GameObject& object, tp::Handle<T>& slot) {
    slot = object.getComponent<T>();
    return slot.get();
}

float drawBetween(float low, float high) {
    return tp::processRandom().range(low, high);
}

} // namespace

void TavikAttackHandler::describe(tp::TypeDecl<TavikAttackHandler>& d) {
    using A = TavikAttackHandler;
    d.field("playerCommonView", &A::playerCommonView)
        .field("bowHandler", &A::bowHandler)
        .field("giantHandler", &A::giantHandler)
        .field("magicHandler", &A::magicHandler)
        .field("swordHandler", &A::swordHandler)
        .field("clubberHandler", &A::clubberHandler)
        .field("swordShieldHandler", &A::swordShieldHandler)
        .field("breskerHandler", &A::breskerHandler)
        .field("bombmanHandler", &A::bombmanHandler)
        .field("spearManHandler", &A::spearManHandler)
        .field("balloonArcharHandler", &A::balloonArcharHandler)
        .field("stoneThrowerHandler", &A::stoneThrowerHandler)
        .field("poisonThrowerHandler", &A::poisonThrowerHandler)
        .field("minAttackDelta", &A::minAttackDelta)
        .field("maxAttackDelta", &A::maxAttackDelta)
        .field("nextAttackDelat", &A::nextAttackDelat)
        .field("deltaTimeCounter", &A::deltaTimeCounter)
        .field("animationDeltaTime", &A::animationDeltaTime)
        .field("runSpeed", &A::runSpeed)
        .field("isMoveTowardsTarget", &A::isMoveTowardsTarget)
        .field("isShooting", &A::isShooting)
        .field("minDistance", &A::minDistance)
        .field("maxDistance", &A::maxDistance)
        .field("currentDistance", &A::currentDistance)
        .field("approachRotation", &A::approachRotation)
        .field("isBlockingAttack", &A::isBlockingAttack)
        .field("isFirstAttack", &A::isFirstAttack)
        .method("ShootDone", &A::ShootDone)
        .method("DoUseShield", &A::DoUseShield)
        .method("LooseWeapon", &A::LooseWeapon)
        .method("TriggerFireAnimation", &A::TriggerFireAnimation);
}

// The view's awake calls this on itself. The ready flag raised here is one of fixedUpdate's
// conditions; the view's OnDead lowers it, and so does GetReadyToShoot when no opponent is left.
void TavikAttackHandler::InitializePlayer(TavikCommonView& view) {
    playerCommonView = &view;
    InitializeWeapon();
    view.isReadyToShoot = true;
}

void TavikAttackHandler::InitializeWeapon() {
    tp::GameObject& self = gameObject();
    if (auto* bow = findOn(self, bowHandler))
        bow->InitializeWeapon(*this);
    // The two stubs only learn their fight loop.
    if (auto* giant = findOn(self, giantHandler))
        giant->attackHandler = this;
    if (auto* magic = findOn(self, magicHandler))
        magic->attackHandler = this;
    if (auto* sword = findOn(self, swordHandler))
        sword->InitializeWeapon(*this);

    // From here on the chain stops at the first weapon found and leaves the later slots untouched,
    // while the four lookups above run for every unit.
    if (auto* clubber = findOn(self, clubberHandler))
        clubber->InitializeWeapon(*this);
    else if (auto* shield = findOn(self, swordShieldHandler))
        shield->InitializeWeapon(*this);
    else if (auto* bresker = findOn(self, breskerHandler))
        bresker->InitializeWeapon(*this);
    else if (auto* bomb = findOn(self, bombmanHandler))
        bomb->InitializeWeapon(*this);
    else if (auto* spear = findOn(self, spearManHandler))
        spear->InitializeWeapon(*this);
    else if (auto* balloon = findOn(self, balloonArcharHandler))
        balloon->InitializeWeapon(*this);
    else if (auto* stone = findOn(self, stoneThrowerHandler))
        stone->InitializeWeapon(*this);
    else if (auto* poison = findOn(self, poisonThrowerHandler))
        poison->InitializeWeapon(*this);
}

void TavikAttackHandler::start() {
    nextAttackDelat = drawBetween(minAttackDelta, maxAttackDelta);
    currentDistance = drawBetween(minDistance, maxDistance);
    // The draw is centred on the configured speed, so 300 becomes something from 200 to 400. It
    // overwrites its own input, so a second run would draw around the new value.
    runSpeed = drawBetween(runSpeed - 100, runSpeed + 100);
}

void TavikAttackHandler::fixedUpdate() {
    TavikCommonView* view = playerCommonView.get();
    TavikController* hub = TavikController::get();
    if (!view || !hub || !hub->levelController || !hub->playerController)
        return;
    if (!view->isThisMainPlayer && hub->playerController->debugDontGetAttacked)
        return;
    // A step that stops here leaves the velocity and the animator flags as they were last set.
    if (!hub->levelController->startFight || !view->isReadyToShoot || isShooting || view->isDead ||
        view->targetOpponentList.empty())
        return;

    // This comes after the guards above, so a unit in mid-attack gets here only once ShootDone has
    // cleared isShooting.
    if (TavikGlobalData::isBattleOver) {
        if (view->playerRb)
            view->playerRb->setVelocity({0, 0, 0});
        view->setAnimatorBool(view->runHash, false);
        return;
    }

    TavikCommonView* target = view->currentTarget();
    if (!target) {
        // The current target was destroyed (not merely killed): choose again next step.
        if (view->playerView)
            view->playerView->UpdateOpponentList();
        return;
    }
    const float distance = glm::distance(transform().position(), target->transform().position());
    // The range was drawn between minDistance and maxDistance, so units with equal settings can
    // halt at different distances. Standing exactly at the range counts as arrived.
    if (distance > currentDistance) {
        MovetowardsTartget();
        return;
    }

    if (view->playerRb)
        view->playerRb->setVelocity({0, 0, 0});
    view->setAnimatorBool(view->runHash, false);
    // The pause grows only while the unit is in range, as a running step sets it back to 0. With a
    // fixed step of 0.02 s and a pause of 0.1 s, about five steps count up and the next one
    // attacks.
    if (deltaTimeCounter < nextAttackDelat)
        deltaTimeCounter += tp::Time::fixedDeltaTime();
    else
        GetReadyToShoot();
}

tp::Quat TavikAttackHandler::facing(const TavikCommonView& target) {
    const tp::Vec3 toward = target.transform().position() - transform().position();
    // On the same spot there is no direction to look in, so the present rotation is kept. The
    // limit is a squared length: 1e-12 stands for a distance of 0.000001.
    if (glm::dot(toward, toward) < 1e-12f)
        return transform().rotation();
    const tp::Vec2 own = tp::quatToPitchRoll(transform().rotation());
    const float heading = tp::quatToYaw(tp::lookRotation(toward));
    // The angles go in as pitch, yaw, roll; own holds the pitch in x and the roll in y. A target
    // standing higher or lower therefore does not tilt the unit.
    return facingTurn_({own.x, heading, own.y});
}

// The caller must have checked the view, which is used here without a test.
void TavikAttackHandler::startLeap(const TavikCommonView& target) {
    TavikCommonView* view = playerCommonView.get();
    isFirstAttack = true;
    view->setAnimatorBool(kJumpHash, true);
    const tp::Vec3 from = transform().position();
    const tp::Vec3 end = from + (target.transform().position() - from) * kLeapShare;
    // The tween ends 0.8 s later, when the unit may be gone, so the callback keeps a handle and
    // asks it again instead of holding the bare pointer.
    tp::Handle<TavikCommonView> owner = view;
    tp::tween::jump(transform(), end, kLeapHeight, 1, kLeapSeconds)
        .setEase(tp::Ease::Linear)
        .onComplete([owner] {
            if (TavikCommonView* unit = owner.get()) {
                // TriggerFireAnimation ignores this unit while the jump flag is on, so the fire
                // flag is raised here, once the leap is over.
                unit->setAnimatorBool(kJumpHash, false);
                unit->setAnimatorBool(unit->fireHash, true);
            }
        });
}

void TavikAttackHandler::MovetowardsTartget() {
    TavikCommonView* view = playerCommonView.get();
    TavikCommonView* target = view ? view->currentTarget() : nullptr;
    if (!target)
        return;
    // The leap happens once: startLeap sets isFirstAttack, so later steps fall through to the
    // running below, even while the tween is still going.
    if (breskerHandler && !isFirstAttack) {
        startLeap(*target);
        return;
    }

    deltaTimeCounter = 0;
    view->setAnimatorBool(view->runHash, true);
    tp::Rigidbody* body = view->playerRb.get();
    if (body) {
        // The empty-list branch at the end of this method may have left the body kinematic, and a
        // kinematic body is not driven by its velocity.
        body->isKinematic = false;
        body->useGravity = false;
    }
    approachRotation = facing(*target);
    transform().setRotation(approachRotation);
    // The speed is scaled by the fixed step as well: a runSpeed of 300 with a step of 0.02 s gives
    // a velocity of 6.
    if (body)
        body->setVelocity(transform().forward() * runSpeed * tp::Time::fixedDeltaTime());

    if (target->isDead && view->playerView)
        view->playerView->UpdateOpponentList();
    // The refresh just above can empty the list, so this test has to follow it; it takes back the
    // run flag and the velocity already set in this step.
    if (view->targetOpponentList.empty()) {
        view->setAnimatorBool(view->runHash, false);
        if (body) {
            body->setVelocity({0, 0, 0});
            body->isKinematic = true;
        }
    }
}

void TavikAttackHandler::GetReadyToShoot() {
    TavikCommonView* view = playerCommonView.get();
    if (!view || view->isDead)
        return;
    // The list is refreshed before the target is picked, so the unit attacked may differ from the
    // one whose distance fixedUpdate measured.
    if (view->playerView)
        view->playerView->UpdateOpponentList();
    if (view->targetOpponentList.empty()) {
        view->isReadyToShoot = false;
        if (view->animatorBool(view->fireHash))
            TriggerFireAnimation(false);
        return;
    }
    TavikCommonView* target = view->currentTarget();
    // Nothing is reset here, so the pause stays complete and a later step in range tries again at
    // once.
    if (!target || target->isDead)
        return;
    transform().setRotation(facing(*target));
    // The flag must be up before the weapon is called: the giant's and the magic unit's attacks
    // call ShootDone inside Shoot, and setting the flag afterwards would leave the unit shooting
    // for good.
    isShooting = true;
    TriggerFireAnimation(true);
    ShootNow(target, animationDeltaTime);
}

bool TavikAttackHandler::hasAnyWeapon() const {
    return bowHandler || giantHandler || magicHandler || swordHandler || clubberHandler ||
           swordShieldHandler || breskerHandler || bombmanHandler || spearManHandler ||
           balloonArcharHandler || stoneThrowerHandler || poisonThrowerHandler;
}

// The first filled slot in this order attacks. The two stubs take no wait, since they end within
// the call.
void TavikAttackHandler::ShootNow(TavikCommonView* target, float wait) {
    if (bowHandler)
        bowHandler->Shoot(target, wait);
    else if (giantHandler)
        giantHandler->Shoot(target);
    else if (magicHandler)
        magicHandler->Shoot(target);
    else if (swordHandler)
        swordHandler->Shoot(target, wait);
    else if (clubberHandler)
        clubberHandler->Shoot(target, wait);
    else if (swordShieldHandler)
        swordShieldHandler->Shoot(target, wait);
    else if (breskerHandler)
        breskerHandler->Shoot(target, wait);
    else if (bombmanHandler)
        bombmanHandler->Shoot(target, wait);
    else if (spearManHandler)
        spearManHandler->Shoot(target, wait);
    else if (balloonArcharHandler)
        balloonArcharHandler->Shoot(target, wait);
    else if (stoneThrowerHandler)
        stoneThrowerHandler->Shoot(target, wait);
    else if (poisonThrowerHandler)
        poisonThrowerHandler->Shoot(target, wait);
    // With every slot empty no weapon will call ShootDone, so isShooting stays set and the loop
    // stands idle.
    if (!hasAnyWeapon())
        tp::logError("a battle unit with no weapon cannot attack: " + tp::describeOwner(this));
}

void TavikAttackHandler::ShootDone() {
    TriggerFireAnimation(false);
    // Pause and range are drawn anew after each attack, which keeps units from striking in step;
    // with the default limits the pause lies between 0.1 and 0.25 s.
    nextAttackDelat = drawBetween(minAttackDelta, maxAttackDelta);
    isShooting = false;
    deltaTimeCounter = 0;
    if (TavikCommonView* view = playerCommonView.get(); view && view->playerView)
        view->playerView->UpdateOpponentList();
    currentDistance = drawBetween(minDistance, maxDistance);
}

void TavikAttackHandler::TriggerFireAnimation(bool on) {
    TavikCommonView* view = playerCommonView.get();
    if (!view || giantHandler || magicHandler)
        return;
    // During the leap both raising and lowering the fire flag are ignored; the end of the leap
    // raises it.
    if (breskerHandler && view->animatorBool(kJumpHash))
        return;
    view->setAnimatorBool(view->fireHash, on);
}

void TavikAttackHandler::DoUseShield() {
    // A call during a block is ignored, so it does not prolong the block.
    if (swordShieldHandler && !isBlockingAttack)
        startSequence(BlockAttack());
}

tp::Sequence TavikAttackHandler::BlockAttack() {
    isBlockingAttack = true;
    if (TavikCommonView* view = playerCommonView.get())
        view->setAnimatorBool(kBlockHash, true);
    if (swordShieldHandler && swordShieldHandler->shieldParticle)
        swordShieldHandler->shieldParticle->play();
    co_await tp::WaitSeconds{kBlockSeconds};
    // The view is fetched again because the unit may have been destroyed during the wait.
    if (TavikCommonView* view = playerCommonView.get())
        view->setAnimatorBool(kBlockHash, false);
    isBlockingAttack = false;
}

void TavikAttackHandler::LooseWeapon() {
    if (bowHandler) {
        bowHandler->LooseWeapon();
        return;
    }
    // These two have nothing to drop. Spear, balloon, stone and poison units match no branch
    // below, so the call does nothing for them either.
    if (giantHandler || magicHandler)
        return;
    if (swordHandler)
        swordHandler->LooseWeapon();
    else if (clubberHandler)
        clubberHandler->LooseWeapon();
    else if (bombmanHandler)
        bombmanHandler->LooseWeapon();
    else if (swordShieldHandler)
        swordShieldHandler->LooseWeapon();
    else if (breskerHandler)
        breskerHandler->LooseWeapon();
}

} // namespace battle
