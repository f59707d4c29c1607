// The Bullet objects behind colliders and bodies. Internal to platform/physics.
#pragma once

#include <platform/core/game_object.h>
#include <platform/physics/collider.h>
#include <platform/physics/collider_shape.h>
#include <platform/physics/contacts.h>
#include <platform/physics/rigidbody.h>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tp {
class PhysicsSystem;
}

namespace tp::physics_detail {

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 toVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat toQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

// What a Bullet collision object's user index says its user pointer is.
enum ObjectOwner : int32_t { kOwnedByCollider = 1, kOwnedByBody = 2 };

struct BodySlot;

struct ColliderSlot {
    // What each sync compares comes first, so a still collider costs it one or two cache lines.
    Collider* collider = nullptr;
    BodySlot* body = nullptr;
    bool placed = false;    // attached to a body or given an object of its own
    bool bodyMoved = false; // its body was moved by code: the body's scale reaches its parts
    bool trigger = false;
    // What its pose was last worked out against: the object's world version, the object the
    // pose is relative to (its body's, or none for a pose in the world) and, for a part below its
    // body's object, the versions of the objects in between.
    uint32_t seenWorld = 0;
    const GameObject* seenRelativeTo = nullptr;
    uint64_t seenBelowBody = 0;
    int32_t layer = 0;
    // The GameObject::hierarchyChanges() its body was found at: a move that is no re-parenting
    // keeps it on the same body, unless bodies came or went.
    uint64_t bodyFoundAt = 0;
    PhysicMaterial material;
    Vec3 lossyScale{1, 1, 1};
    ShapeDesc built;
    std::unique_ptr<btCollisionShape> shape;
    // A static collider or a trigger has its own object; a solid part of a body has none.
    std::unique_ptr<btCollisionObject> object;
    uint64_t serial = 0; // registration order; fixes the order of reports and hits
    btTransform inBody = btTransform::getIdentity(); // pose relative to its body
    // The contact listeners on its object and on its body's object, as found at
    // GameObject::componentAdditions() = listenersFoundAt; good while neither object has had a
    // component added since. Dead ones are skipped on use.
    std::vector<std::pair<Handle<Component>, ContactListener*>> listeners;
    uint64_t listenersFoundAt = 0;
    const GameObject* listenersBodyObject = nullptr;
};

struct BodySlot {
    // What each sync compares comes first, so a still body costs it one cache line.
    Rigidbody* rigidbody = nullptr;
    // The rigidbody's object, read beside the rigidbody rather than through it, so a sync does
    // not wait on one cache miss before starting the next.
    GameObject* object = nullptr;
    uint32_t seenWorld = 0; // the world version of its transform as last synced or written
    // Settings as last applied to Bullet.
    int32_t constraints = -1;
    int32_t layer = -1;
    float mass = -1;
    float drag = -1;
    float angularDrag = -1;
    bool useGravity = true;
    bool kinematic = false;
    bool shapeDirty = true;
    bool inWorld = false;
    std::unique_ptr<btRigidBody> body;
    // The turn of the last write-back of a root, as Bullet's basis and as the rotation stored:
    // while both hold, the next write-back of the same turn would store nothing.
    bool turnWritten = false;
    std::array<float, 9> writtenBasis{};
    Quat writtenRotation{1, 0, 0, 0};
    std::vector<ColliderSlot*> parts; // solid colliders, in registration order
    PhysicsSystem* system = nullptr;
    uint64_t serial = 0;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
};

// The world of one PhysicsSystem.
struct World {
    class Dispatcher;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    uint64_t nextSerial = 1;
    std::vector<std::unique_ptr<ColliderSlot>> colliders;
    std::vector<std::unique_ptr<BodySlot>> bodies;
    std::unordered_map<const GameObject*, BodySlot*> bodyByObject;
    bool topologyDirty = false;
    bool placementPending = false; // colliders added since the last sync
    // The process's counts of hierarchy changes, deaths and enabled changes when the slots were
    // last checked for a component gone inactive; while none has moved, none has gone.
    struct ActivityCounts {
        uint64_t hierarchy = 0;
        uint64_t deaths = 0;
        uint64_t enables = 0;
        friend bool operator==(const ActivityCounts&, const ActivityCounts&) = default;
    };
    ActivityCounts activityChecked;
    bool activityCheckNeeded = true; // a slot added since
    // The slots of the components that went inactive, found by the last check.
    std::vector<Collider*> deadColliders;
    std::vector<Rigidbody*> deadBodies;
    // How many times the slots were checked for inactive components.
    uint64_t activityChecks = 0;

    struct PairKey {
        uint64_t a = 0;
        uint64_t b = 0;
        friend auto operator<=>(const PairKey&, const PairKey&) = default;
    };
    // Two colliders touching after a step; its points (seen from a) are a run of a point list.
    struct Touch {
        PairKey key;
        ColliderSlot* a = nullptr;
        ColliderSlot* b = nullptr;
        bool trigger = false;
        uint32_t firstPoint = 0;
        uint32_t pointCount = 0;
    };
    // One step's touches in key order, with their points; kept from step to step, as is the
    // scratch of the next, so a step allocates nothing once the fight has been seen.
    struct Touches {
        std::vector<Touch> touches;
        std::vector<ContactPoint> points;
        void clear() {
            touches.clear();
            points.clear();
        }
    };
    Touches touching; // after the last step
    Touches next;
    // A point of a step before its pair's points are put together.
    struct FoundPoint {
        PairKey key;
        ColliderSlot* a = nullptr;
        ColliderSlot* b = nullptr;
        bool trigger = false;
        bool hasPoint = false;
        ContactPoint point;
    };
    std::vector<FoundPoint> found;
    // Found points of one pair that came one after another (a manifold's, mostly): the step's
    // points are put in pair order by moving these, not each point.
    struct FoundRun {
        PairKey key;
        uint32_t first = 0;
        uint32_t count = 0;
    };
    std::vector<FoundRun> runs;

    // Reports of one step, delivered after it; handles, since callbacks may destroy anything.
    struct Report {
        enum class Phase { Enter, Stay, Exit };
        Phase phase = Phase::Enter;
        bool trigger = false;
        Handle<Collider> collider[2];
        Handle<Rigidbody> body[2];
        uint32_t firstPoint = 0; // in reportPoints, seen from collider[0]
        uint32_t pointCount = 0;
    };
    std::vector<Report> reports;
    std::vector<ContactPoint> reportPoints;
    // The reports being delivered, apart from the next step's.
    std::vector<Report> delivering;
    std::vector<ContactPoint> deliveringPoints;
    // Scratch of one delivery.
    Collision collision;
    std::vector<std::pair<Handle<Component>, ContactListener*>> listeners;
};

} // namespace tp::physics_detail
