// The physics queries of game code, asked of the running engine's world.
#include <platform/core/component_registry.h>
#include <platform/core/engine.h>
#include <platform/physics/collider.h>
#include <platform/physics/physics_system.h>
#include <platform/physics/rigidbody.h>

namespace tp {

GameObject& Collision::gameObject() const {
    return collider->gameObject();
}

GameObject& RaycastHit::gameObject() const {
    return collider->gameObject();
}

Rigidbody* RaycastHit::rigidbody() const {
    // The body is looked up at the time of the call, so enabling, disabling or re-parenting after
    // the ray was cast changes the answer.
    return collider->attachedRigidbody();
}

namespace {

PhysicsSystem* currentSystem() {
    // Without a current engine, or with one that has no physics system, this is null, and the
    // queries below answer with nothing found.
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->system<PhysicsSystem>() : nullptr;
}

} // namespace

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           LayerMask mask, bool hitTriggers) {
    PhysicsSystem* system = currentSystem();
    return system ? system->raycast(origin, direction, maxDistance, mask, hitTriggers)
                  : std::nullopt;
}

std::vector<RaycastHit> Physics::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            LayerMask mask, bool hitTriggers) {
    PhysicsSystem* system = currentSystem();
    return system ? system->raycastAll(origin, direction, maxDistance, mask, hitTriggers)
                  : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::overlapSphere(Vec3 center, float radius, LayerMask mask,
                                              bool hitTriggers) {
    PhysicsSystem* system = currentSystem();
    return system ? system->overlapSphere(center, radius, mask, hitTriggers)
                  : std::vector<Collider*>{};
}

Vec3 Physics::gravity() {
    PhysicsSystem* system = currentSystem();
    // The fallback equals the gravity a new PhysicsSystem starts with, so code that asks before
    // physics is installed gets the same number.
    return system ? system->gravity() : Vec3(0, -9.81f, 0);
}

void Physics::syncTransforms() {
    // The ray and overlap queries sync by themselves; this call is for code that needs moved
    // transforms taken over without asking a query.
    if (PhysicsSystem* system = currentSystem())
        system->syncTransforms();
}

void registerPhysics() {
    auto& registry = ComponentRegistry::instance();
    // The five types are added together, so finding the first one means that all of them are
    // there.
    if (registry.find("Rigidbody"))
        return;
    registry.add<Rigidbody>("Rigidbody");
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<MeshCollider>("MeshCollider");
}

PhysicsSystem& installPhysics(Engine& engine) {
    // A second call hands back the system already in place, which keeps the colliders and bodies
    // registered with it.
    if (PhysicsSystem* existing = engine.system<PhysicsSystem>())
        return *existing;
    return engine.addSystem<PhysicsSystem>(engine);
}

} // namespace tp
