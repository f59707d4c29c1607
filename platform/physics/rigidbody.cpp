// A rigid body's declared fields, its forces and velocities, and its pose.
#include <platform/core/engine.h>
#include <platform/physics/physics_slots.h>
#include <platform/physics/physics_system.h>
#include <platform/physics/rigidbody.h>

#include <cmath>

namespace tp {

using physics_detail::toBt;
using physics_detail::toQuat;
using physics_detail::toVec;

// Declares a body's editable fields and observable state, and passes velocities, forces and pose
// reads to the Bullet body held in its slot. Enabling registers the body with the engine's physics
// system, and disabling or destroying it unregisters it. Setters and pushes first go through
// refreshedSlot, so fields changed this frame already count. Plain reads use the slot as it
// stands, and without one they give zero velocity or the transform's pose.
void Rigidbody::describe(TypeDecl<Rigidbody>& d) {
    d.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("constraints", &Rigidbody::constraints);
    // The isfinite tests are needed because NaN compares false with everything, so `mass <= 0`
    // alone would let it through.
    d.validate([](const Rigidbody& b) -> std::string {
        if (!std::isfinite(b.mass) || b.mass <= 0)
            return "mass must be a number > 0";
        if (!std::isfinite(b.drag) || b.drag < 0)
            return "drag must be a number >= 0";
        if (!std::isfinite(b.angularDrag) || b.angularDrag < 0)
            return "angularDrag must be a number >= 0";
        // kFreezeAll is 126 (bits 1 to 6), so 126 passes, while 1 or 128 is rejected.
        if ((b.constraints & ~kFreezeAll) != 0)
            return "constraints has unknown bits";
        return {};
    });
    d.state("velocity", &Rigidbody::velocity)
        .state("angularVelocity", &Rigidbody::angularVelocity)
        .state("isKinematic", &Rigidbody::isKinematic)
        .state("useGravity", &Rigidbody::useGravity)
        .state("mass", &Rigidbody::mass)
        .state("constraints", &Rigidbody::constraints)
        .state("simulated", [](const Rigidbody& b) { return b.slot_ != nullptr; });
}

Rigidbody::~Rigidbody() {
    if (system_)
        system_->remove(*this);
}

// In an engine with no physics system the body stays unregistered: slot_ remains null and pushes
// do nothing.
void Rigidbody::onEnable() {
    if (PhysicsSystem* system = engine().system<PhysicsSystem>())
        system->add(*this);
}

void Rigidbody::onDisable() {
    if (system_)
        system_->remove(*this);
}

// Callers must use the returned pointer, not a slot_ read earlier, since the refresh may clear it.
physics_detail::BodySlot* Rigidbody::refreshedSlot() {
    if (slot_)
        system_->refresh(*slot_);
    return slot_; // null too when the refresh let go of a body destroyed this frame
}

Vec3 Rigidbody::velocity() const {
    return slot_ ? toVec(slot_->body->getLinearVelocity()) : Vec3(0);
}

void Rigidbody::setVelocity(Vec3 velocity) {
    physics_detail::BodySlot* slot = refreshedSlot();
    if (!slot)
        return;
    btRigidBody& b = *slot->body;
    // Bullet's velocity setter does not apply the linear factor, so it is multiplied in here to
    // keep frozen axes still: (3, 4, 0) with factor (1, 0, 1) becomes (3, 0, 0).
    b.setLinearVelocity(toBt(velocity) * b.getLinearFactor());
}

Vec3 Rigidbody::angularVelocity() const {
    return slot_ ? toVec(slot_->body->getAngularVelocity()) : Vec3(0);
}

void Rigidbody::setAngularVelocity(Vec3 velocity) {
    physics_detail::BodySlot* slot = refreshedSlot();
    if (!slot)
        return;
    btRigidBody& b = *slot->body;
    b.setAngularVelocity(toBt(velocity) * b.getAngularFactor());
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    physics_detail::BodySlot* slot = refreshedSlot();
    if (!slot)
        return;
    btRigidBody& b = *slot->body;
    // Read after the refresh, so a body switched to kinematic this frame already ignores the push.
    if (slot->kinematic)
        return;
    const btVector3 f = toBt(force);
    switch (mode) {
    case ForceMode::Force:
        b.applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Integration divides by mass again: acceleration 3 on mass 4 becomes force 12, which
        // gains speed at 3 per second.
        b.applyCentralForce(f * mass);
        break;
    case ForceMode::Impulse:
        b.applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        // Bullet's force and impulse calls apply the linear factor themselves; a velocity set
        // directly needs it here.
        b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor());
        break;
    }
    b.activate(true);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    physics_detail::BodySlot* slot = refreshedSlot();
    if (!slot)
        return;
    btRigidBody& b = *slot->body;
    if (slot->kinematic)
        return;
    const btVector3 t = toBt(torque);
    switch (mode) {
    case ForceMode::Force:
        b.applyTorque(t);
        break;
    case ForceMode::Impulse:
        b.applyTorqueImpulse(t);
        break;
    // Going through a torque would need the inertia tensor, so the velocity is changed directly:
    // 10 rad/s^2 with a 0.02 s step adds 0.2 rad/s.
    case ForceMode::Acceleration:
        // One step's worth of the acceleration, as the integrator would add it.
        b.setAngularVelocity(b.getAngularVelocity() +
                             t * b.getAngularFactor() * engine().time().fixedDeltaTime);
        break;
    case ForceMode::VelocityChange:
        b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor());
        break;
    }
    b.activate(true);
}

// Does not sync first, so a transform moved since the last step or query is not reflected here
// yet.
Vec3 Rigidbody::position() const {
    return slot_ ? toVec(slot_->body->getWorldTransform().getOrigin()) : transform().position();
}

Quat Rigidbody::rotation() const {
    return slot_ ? toQuat(slot_->body->getWorldTransform().getRotation()) : transform().rotation();
}

} // namespace tp
