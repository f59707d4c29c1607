// The physics world of one engine, stepped each fixed step.
#pragma once

#include <platform/core/engine.h>
#include <platform/core/fields.h>
#include <platform/maths/types.h>
#include <platform/physics/contacts.h>

#include <memory>
#include <optional>
#include <vector>

class btDiscreteDynamicsWorld;

namespace tp {

class Collider;
class Rigidbody;
namespace physics_detail {
struct BodySlot;
struct ColliderSlot;
struct World;
} // namespace physics_detail

// The physics world of one engine, stepped in the fixed step. Colliders and bodies register
// themselves while enabled. Each step: transforms that changed move their bodies and colliders,
// Bullet steps, dynamic bodies write their poses back, then trigger and collision reports go
// out in a fixed order (by registration of the colliders involved).
class PhysicsSystem final : public EngineSystem {
public:
    // All layers but "Ignore Raycast".
    static constexpr LayerMask kDefaultRaycastLayers{~(1u << LayerTable::kIgnoreRaycast)};
    static constexpr LayerMask kAllLayers{0xFFFFFFFFu};

    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    void fixedStep(float dt) override;
    void sceneUnloaded() override;

    Vec3 gravity() const;
    void setGravity(Vec3 gravity);

    // Queries see the transforms as they are now (moved, created or re-parented this frame).
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                      LayerMask mask = kDefaultRaycastLayers,
                                      bool hitTriggers = true);
    // Every hit along the ray, nearest first; one per collider.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       LayerMask mask = kDefaultRaycastLayers,
                                       bool hitTriggers = true);
    // Colliders touching the sphere, in registration order.
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers,
                                         bool hitTriggers = true);
    // Moves bodies and colliders to their transforms now; queries and steps do this themselves.
    void syncTransforms();

    size_t colliderCount() const;
    size_t bodyCount() const;
    // How many times a body or collider took its pose from its transform (moved, re-parented or
    // new); one that nobody moves costs nothing more.
    uint64_t posesTaken() const;
    // How many times the bodies and colliders were checked for one gone inactive (destroyed,
    // disabled, or its object deactivated); a step after which nothing changed checks none.
    uint64_t activityChecks() const;
    // Bullet's own world, for a benchmark that steps a bare copy beside it; game code goes
    // through the components.
    const btDiscreteDynamicsWorld& bulletWorld() const;

    // --- used by Collider and Rigidbody
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    // Applies changed fields of the body (kinematic, mass, constraints...) now.
    void refresh(physics_detail::BodySlot& slot);

private:
    void sync();
    void removeInactive();
    void applySettings(physics_detail::BodySlot& slot);
    void syncBody(physics_detail::BodySlot& slot);
    void syncCollider(physics_detail::ColliderSlot& slot);
    bool poseChanged(physics_detail::ColliderSlot& slot, const GameObject* relativeTo);
    void notePoseSeen(physics_detail::ColliderSlot& slot, const GameObject* relativeTo);
    void rebuildBody(physics_detail::BodySlot& slot);
    void detachCollider(physics_detail::ColliderSlot& slot);
    void writeBack();
    void gatherContacts();
    void deliverContacts();
    void collectHits(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                     bool hitTriggers, bool nearestOnly, std::vector<RaycastHit>& hits);

    Engine& engine_;
    std::unique_ptr<physics_detail::World> world_;
    uint64_t posesTaken_ = 0;
};

// Queries on the running engine's physics world (Engine::current()); with no physics system
// they find nothing.
class Physics {
public:
    static std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = 1e6f,
                                             LayerMask mask = PhysicsSystem::kDefaultRaycastLayers,
                                             bool hitTriggers = true);
    static std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = 1e6f,
                                              LayerMask mask = PhysicsSystem::kDefaultRaycastLayers,
                                              bool hitTriggers = true);
    static std::vector<Collider*> overlapSphere(Vec3 center, float radius,
                                                LayerMask mask = PhysicsSystem::kAllLayers,
                                                bool hitTriggers = true);
    static Vec3 gravity();
    static void syncTransforms();
};

// Registers the collider and body component types; safe to call twice.
void registerPhysics();
// Adds the physics system to the engine (once).
PhysicsSystem& installPhysics(Engine& engine);

} // namespace tp
