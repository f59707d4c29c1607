// The rigid body that moves an object under physics, and the axes it may be frozen on.
#pragma once

#include <platform/core/component.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>

#include <cstdint>

namespace tp {

class PhysicsSystem;
namespace physics_detail {
struct BodySlot;
}

// Axes a body may not move or turn along; combine with |.
enum RigidbodyConstraints : int32_t {
    kConstraintsNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezePositionXZAndRotation = kFreezePositionX | kFreezePositionZ | kFreezeRotation,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

enum class ForceMode : int32_t {
    Force,          // mass * distance / s^2, over the next step
    Acceleration,   // distance / s^2, over the next step, whatever the mass
    Impulse,        // mass * distance / s, at once
    VelocityChange, // distance / s, at once, whatever the mass
};

// Makes its object (and the colliders on it and its children without a body of their own) move
// under physics. A dynamic body writes its world pose to the transform after every step; setting
// the transform moves the body at the next step or query. A kinematic body follows its transform
// and pushes dynamic bodies. Bodies never fall asleep. Fields may be changed at run time.
class Rigidbody final : public Component {
public:
    float mass = 1;
    float drag = 0; // fraction of speed lost per second: v /= 1 + drag * dt
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int32_t constraints = kConstraintsNone;

    static void describe(TypeDecl<Rigidbody>& d);
    ~Rigidbody() override;

    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    // Radians per second about world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 velocity);
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // About world axes.
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // The body's pose as the physics world has it (the transform's after a step).
    Vec3 position() const;
    Quat rotation() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsSystem;
    // The slot brought up to date with this frame's changes before a push, or null when there
    // is no body to push.
    physics_detail::BodySlot* refreshedSlot();

    PhysicsSystem* system_ = nullptr;
    physics_detail::BodySlot* slot_ = nullptr;
};

} // namespace tp
