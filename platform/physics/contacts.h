// What the physics reports: contact points, collisions, the listener that hears them, ray hits.
#pragma once

#include <platform/maths/types.h>

#include <vector>

namespace tp {

class Collider;
class GameObject;
class Rigidbody;

// One point where two colliders touch, seen from thisCollider: the normal points from the other
// collider toward this one.
struct ContactPoint {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A collision report, seen from one side. The pointers are valid during the callback only.
struct Collision {
    Collider* collider = nullptr; // the other collider
    Collider* thisCollider = nullptr;
    Rigidbody* rigidbody = nullptr; // the other collider's body, if it has one
    Vec3 relativeVelocity{0, 0, 0}; // the other's velocity minus this one's
    std::vector<ContactPoint> contacts;

    GameObject& gameObject() const; // the other collider's object
};

// Implemented by components that want trigger and collision reports. Reports go to every such
// component on the collider's object and on its body's object, after the physics step.
class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onCollisionStay(const Collision& /*collision*/) {}
    virtual void onCollisionExit(const Collision& /*collision*/) {}
};

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;

    GameObject& gameObject() const;
    Rigidbody* rigidbody() const;
};

} // namespace tp
