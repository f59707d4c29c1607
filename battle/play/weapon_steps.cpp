// The weapons' shared steps: the owner, the binding, registry particles, the drop and the heading.
#include <battle/play/tavik_attack_handler.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_particle_controller.h>
#include <battle/play/weapon_steps.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/maths/rotation.h>
#include <platform/maths/vector_math.h>
#include <platform/physics/collider.h>
#include <platform/physics/rigidbody.h>

#include <glm/geometric.hpp>

namespace battle {

// Gives weapons their common handling, from being tied to a fight loop to falling off the unit.
// bindWeapon stores the loop and reaches the unit hub through weaponOwner, the same lookup that is
// open to other callers. The remaining steps keep no state and work only on what they are passed,
// apart from copyRegistryParticle, which finds the particle registry through TavikController.
TavikCommonView* weaponOwner(const tp::Handle<TavikAttackHandler>& loop) {
    return loop ? loop->playerCommonView.get() : nullptr;
}

void bindWeapon(const tp::Component& weapon, tp::Handle<TavikAttackHandler>& slot,
                TavikAttackHandler& loop, AttackType kind) {
    // Set before the lookup, because weaponOwner reads the slot. The weapon stays bound to the
    // loop even when no hub is found.
    slot = &loop;
    if (TavikCommonView* hub = weaponOwner(slot))
        hub->thisPlayerAttackType = kind;
    else
        tp::logError(tp::describeOwner(&weapon) + ": the fight loop has no unit hub");
}

tp::GameObject* copyRegistryParticle(tp::Engine& engine,
                                     PlayerAndOpponentParticle TavikParticleController::*slot,
                                     bool isPlayer, tp::GameObject* parent,
                                     const tp::Component* requester) {
    TavikParticleController* registry = TavikController::particles();
    if (!registry) {
        tp::logError(tp::describeOwner(requester) + ": no particle registry; no hit particle");
        return nullptr;
    }
    // The member pointer lets the caller choose the registry slot, and forSide then picks the
    // variant for the unit's side.
    const tp::TemplateRef& ref = (registry->*slot).forSide(isPlayer);
    if (ref.empty()) {
        tp::logError(tp::describeOwner(requester) + ": the registry slot has no " +
                     (isPlayer ? "player" : "opponent") + " particle");
        return nullptr;
    }
    return engine.instantiate(ref, parent);
}

void dropWeapon(const tp::Handle<tp::Collider>& collider, const tp::Handle<tp::Rigidbody>& body) {
    if (collider) {
        // Detached first, so the collider is no longer under the unit when it is switched on.
        collider->gameObject().setParent(nullptr);
        collider->setEnabled(true);
    }
    if (body)
        body->isKinematic = false;
}

void faceHeading(tp::Transform& unit, tp::Vec3 direction) {
    // A direction this short has no usable heading, so it must not reach lookRotation.
    if (glm::length(direction) <= tp::kZeroVectorLength)
        return;
    const tp::Vec3 own = unit.eulerAngles();
    // Only the yaw of the direction is used: a yaw of 90 turns angles of 10, 30, 5 into 10, 90, 5,
    // so a target above or below does not tilt the unit.
    const float yaw = tp::quatToEuler(tp::lookRotation(direction)).y;
    unit.setEulerAngles({own.x, yaw, own.z});
}

} // namespace battle
