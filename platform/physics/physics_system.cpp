// The physics world on Bullet: bodies and colliders kept in step, queries, contacts reported.
#include <platform/core/engine.h>
#include <platform/core/engine_assert.h>
#include <platform/core/game_object.h>
#include <platform/maths/same_bits.h>
#include <platform/physics/physics_slots.h>
#include <platform/physics/physics_system.h>

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace tp {

using namespace physics_detail;

namespace {

// Points closer than this count as touching for collision reports: resting contacts hover
// around zero, and a solid pair that reaches contact in the step was within this before it.
constexpr float kContactDistance = 0.01f;
// The upper limit of a collision margin; makeShape goes below it for boxes and cylinders that are
// thinner than this.
constexpr float kDefaultMargin = 0.04f;
// Rays and queries longer than this are cut (an "infinite" ray from game code).
constexpr float kMaxQueryDistance = 1.0e6f;

// Bullet would multiply the two restitutions, which lets one dull surface cancel a bouncy one.
// Friction stays with Bullet's own rule, the product of both sides.
btScalar largerRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
}

// Changes whenever a transform from `from` up to (not including) `stop` changes or the chain is
// re-parented: every change bumps the version of the transform it touches. Worked out only for a
// part below its body's object, and only when its world placement changed.
uint64_t chainStamp(const GameObject* from, const GameObject* stop) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    // Both the address and the version go in, so swapping a parent for another object that happens
    // to have the same version still changes the stamp. A null stop runs the chain to its root;
    // from == stop gives the start value.
    for (const GameObject* o = from; o && o != stop; o = o->parent()) {
        mix(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(o)));
        mix(o->transform().version());
    }
    return h;
}

btTransform poseOf(const Transform& t) {
    // A Bullet pose holds no scale. The lossy scale reaches Bullet through ShapeDesc, whose sizes
    // and offset are already multiplied by it.
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

bool isIdentity(const btTransform& t) {
    // The comparison is exact on purpose of use: rebuildBody hands a part's shape to the body
    // without a pose, so even a tiny offset has to count as one.
    return t.getOrigin().isZero() && t.getBasis() == btMatrix3x3::getIdentity();
}

std::unique_ptr<btCollisionShape> makeShape(const ShapeDesc& d) {
    switch (d.form) {
    case ShapeDesc::Form::Box: {
        // The solid sizes are used rather than the bounds, since a plane's bounds have no
        // thickness while its slab does. Bullet keeps the margin inside the box, so it may not
        // exceed the smallest half size: a half size of 0.01 gets a margin of 0.01, not 0.04.
        auto box = std::make_unique<btBoxShape>(toBt(d.solidHalfExtents));
        const Vec3 h = d.solidHalfExtents;
        box->setMargin(std::min(kDefaultMargin, std::min({h.x, h.y, h.z})));
        return box;
    }
    case ShapeDesc::Form::Sphere:
        return std::make_unique<btSphereShape>(d.radius);
    case ShapeDesc::Form::Capsule: {
        // Bullet's capsule height is the distance between the end centres, without the round ends.
        // A half height of 0.5 with radius 0.5 gives height 1 here and a capsule 2 long overall.
        const float height = 2 * d.halfHeight;
        if (d.axis == 0)
            return std::make_unique<btCapsuleShapeX>(d.radius, height);
        if (d.axis == 2)
            return std::make_unique<btCapsuleShapeZ>(d.radius, height);
        return std::make_unique<btCapsuleShape>(d.radius, height);
    }
    case ShapeDesc::Form::Cylinder: {
        // btCylinderShape stands along y. That fits every cylinder made here, since
        // primitiveMeshShape gives them axis 1.
        auto cylinder =
            std::make_unique<btCylinderShape>(btVector3(d.radius, d.halfHeight, d.radius));
        cylinder->setMargin(std::min(kDefaultMargin, std::min(d.radius, d.halfHeight)));
        return cylinder;
    }
    }
    return nullptr;
}

// Where the solid shape sits in its object's frame.
btTransform solidOffset(const ShapeDesc& d) {
    // Both offsets are in the object's frame and unturned, so they simply add up. For a plane
    // centred at 0 the slab's centre lies at y = -0.05, which puts its upper face at y = 0.
    return btTransform(btQuaternion::getIdentity(), toBt(d.offset + d.solidOffset));
}

ColliderSlot* colliderAt(const btCollisionObject* object, int32_t childIndex) {
    // The user index says which type the user pointer has, so it must be tested before the cast.
    // An object with neither tag, such as the query sphere of overlapSphere, belongs to no
    // collider.
    if (object->getUserIndex() == kOwnedByCollider)
        return static_cast<ColliderSlot*>(object->getUserPointer());
    if (object->getUserIndex() != kOwnedByBody)
        return nullptr;
    auto* body = static_cast<BodySlot*>(object->getUserPointer());
    if (body->parts.empty())
        return nullptr;
    // rebuildBody adds the compound's children in the order of parts, so a child index is also an
    // index into parts. With no compound there is a single part, and the index from Bullet says
    // nothing about it; the first part is then the answer.
    if (body->compound && childIndex >= 0 && static_cast<size_t>(childIndex) < body->parts.size())
        return body->parts[static_cast<size_t>(childIndex)];
    return body->parts.front();
}

struct ObjectRole {
    const BodySlot* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
};

ObjectRole roleOf(const btCollisionObject* object) {
    if (object->getUserIndex() == kOwnedByCollider) {
        const auto* slot = static_cast<const ColliderSlot*>(object->getUserPointer());
        // A trigger riding on a body reports that body too, which is how the dispatcher sees that
        // it belongs with the body's solid parts. It is never dynamic itself, as it is only
        // carried along.
        return {slot->body, slot->trigger, false};
    }
    if (object->getUserIndex() == kOwnedByBody) {
        const auto* body = static_cast<const BodySlot*>(object->getUserPointer());
        return {body, false, !body->kinematic};
    }
    return {};
}

int32_t layerMaskOf(const Engine& engine, int32_t layer) {
    // The layer is used directly as an index, so it has to be a valid entry of collidesWith.
    return static_cast<int32_t>(engine.layers().collidesWith[static_cast<size_t>(layer)]);
}

int32_t layerGroupOf(int32_t layer) {
    // The shift is done unsigned, so layer 31 reaches the top bit without signed overflow. Layer 3
    // gives the group 8.
    return static_cast<int32_t>(1u << static_cast<uint32_t>(layer));
}

// v /= 1 + drag * dt per fixed step, as Bullet's per-second damping factor.
btScalar dampingFor(float drag) {
    const double dt = Engine::kFixedStep;
    // Bullet multiplies velocity by (1 - damping)^dt in a step, so the wanted factor per step is
    // raised to 1 / dt to cancel that power. With a step of 0.02 s, drag 1 gives 1 / 1.02 =
    // 0.98039 per step and a damping of 1 - 0.98039^50 = 0.628. Negative drag counts as 0, which
    // gives damping 0.
    const double perStep = 1.0 / (1.0 + std::max(0.0f, drag) * dt);
    return static_cast<btScalar>(std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0));
}

btVector3 linearFactor(int32_t constraints) {
    // Bullet multiplies the effect of forces and impulses by this factor on each axis: 0 holds the
    // axis, 1 leaves it free.
    return {constraints & kFreezePositionX ? 0.0f : 1.0f,
            constraints & kFreezePositionY ? 0.0f : 1.0f,
            constraints & kFreezePositionZ ? 0.0f : 1.0f};
}

btVector3 angularFactor(int32_t constraints) {
    return {constraints & kFreezeRotationX ? 0.0f : 1.0f,
            constraints & kFreezeRotationY ? 0.0f : 1.0f,
            constraints & kFreezeRotationZ ? 0.0f : 1.0f};
}

// The rows of a pose's rotation, compared bit for bit: a +0 where there was a -0 may turn out
// another rotation.
std::array<float, 9> basisOf(const btTransform& pose) {
    const btMatrix3x3& m = pose.getBasis();
    return {m[0].x(), m[0].y(), m[0].z(), m[1].x(), m[1].y(),
            m[1].z(), m[2].x(), m[2].y(), m[2].z()};
}

} // namespace

// Pairs that Bullet would test but that no report or response needs: the parts and triggers of
// one body, and two solid colliders neither of which is a dynamic body.
class World::Dispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // Bullet's own test comes first and turns down pairs in which neither object is active.
        // Static objects are put to sleep when placed, so two of them stop here.
        if (!btCollisionDispatcher::needsCollision(a, b))
            return false;
        const ObjectRole ra = roleOf(a);
        const ObjectRole rb = roleOf(b);
        // The null test matters: colliders without a body all have a null one, and would otherwise
        // count as parts of the same body.
        if (ra.body && ra.body == rb.body)
            return false;
        // A trigger is enough to keep a pair, since it has to be reported even against a kinematic
        // body. Without a trigger, one side has to be able to move in response, so kinematic
        // against static is dropped.
        return ra.trigger || rb.trigger || ra.dynamic || rb.dynamic;
    }
};

// ---------------------------------------------------------------- set-up

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine), world_(std::make_unique<World>()) {
    // This hook is global in Bullet and so holds for all worlds of the process; each system sets
    // the same function.
    gCalculateCombinedRestitutionCallback = &largerRestitution;
    World& w = *world_;
    // Bullet's default pools (4096 manifolds and as many pair algorithms, near 5 MB) are
    // cleared and threaded through when made, with every engine: a round's whole load again.
    // The largest fight holds under 900 manifolds; one past its pool is allocated on its own.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 2048;
    // The order follows what each object needs: the world keeps plain pointers to the other four.
    // World declares them in this same order, so they are destroyed in reverse and the world goes
    // first.
    w.configuration = std::make_unique<btDefaultCollisionConfiguration>(pools);
    w.dispatcher = std::make_unique<World::Dispatcher>(w.configuration.get());
    w.broadphase = std::make_unique<btDbvtBroadphase>();
    w.solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    w.world = std::make_unique<btDiscreteDynamicsWorld>(w.dispatcher.get(), w.broadphase.get(),
                                                        w.solver.get(), w.configuration.get());
    w.world->setGravity(btVector3(0, -9.81f, 0));
}

PhysicsSystem::~PhysicsSystem() {
    World& w = *world_;
    // Bullet objects leave the world before they are freed.
    for (auto& slot : w.colliders) {
        if (slot->object && slot->object->getBroadphaseHandle())
            w.world->removeCollisionObject(slot->object.get());
        // Components may outlive the system. With both pointers null, their later onDisable or
        // destructor finds no system to call.
        slot->collider->system_ = nullptr;
        slot->collider->slot_ = nullptr;
    }
    for (auto& slot : w.bodies) {
        // Only a body that is in the world may be taken out of it.
        if (slot->inWorld)
            w.world->removeRigidBody(slot->body.get());
        slot->rigidbody->system_ = nullptr;
        slot->rigidbody->slot_ = nullptr;
    }
    w.colliders.clear();
    w.bodies.clear();
}

Vec3 PhysicsSystem::gravity() const {
    return toVec(world_->world->getGravity());
}

void PhysicsSystem::setGravity(Vec3 gravity) {
    world_->world->setGravity(toBt(gravity));
    // Each Bullet body stores its own gravity, so the new value is handed to those in the world
    // that fall. Kinematic bodies and those with useGravity off keep the zero that rebuildBody
    // gave them.
    for (auto& slot : world_->bodies)
        if (slot->inWorld && slot->useGravity && !slot->kinematic)
            slot->body->setGravity(toBt(gravity));
}

const btDiscreteDynamicsWorld& PhysicsSystem::bulletWorld() const {
    return *world_->world;
}

size_t PhysicsSystem::colliderCount() const {
    return world_->colliders.size();
}

size_t PhysicsSystem::bodyCount() const {
    return world_->bodies.size();
}

uint64_t PhysicsSystem::posesTaken() const {
    return posesTaken_;
}

uint64_t PhysicsSystem::activityChecks() const {
    return world_->activityChecks;
}

void PhysicsSystem::sceneUnloaded() {
    // Forgetting the last step's touches means that the next step reports no Exit for pairs of the
    // old scene. A pair that still touches then starts again with Enter.
    world_->touching.clear();
}

// ---------------------------------------------------------------- registration

void PhysicsSystem::add(Collider& collider) {
    if (collider.slot_)
        return;
    World& w = *world_;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &collider;
    // Colliders and bodies draw from one counter that only goes up. The serial, not an address,
    // decides the order of parts, pair keys and query results, so equal runs give equal orders.
    slot->serial = w.nextSerial++;
    collider.system_ = this;
    collider.slot_ = slot.get();
    w.colliders.push_back(std::move(slot));
    // No Bullet object is made yet: the next sync works out the body, scale and shape. The flag
    // lets refresh run that sync early when a body is used before the next step.
    w.placementPending = true;
    w.activityCheckNeeded = true;
}

void PhysicsSystem::remove(Collider& collider) {
    ColliderSlot* slot = collider.slot_;
    if (!slot)
        return;
    World& w = *world_;
    // Bullet lets go of the object and shape first, as the slot that owns them is freed below.
    detachCollider(*slot);
    // The touches hold plain slot pointers that gatherContacts follows in the next step, so those
    // naming this slot have to go now. The collider therefore gets no Exit report. The points stay
    // in their list, because the other touches find theirs by position in it.
    std::erase_if(w.touching.touches,
                  [slot](const World::Touch& touch) { return touch.a == slot || touch.b == slot; });
    collider.system_ = nullptr;
    collider.slot_ = nullptr;
    const size_t erased =
        std::erase_if(w.colliders, [slot](const auto& s) { return s.get() == slot; });
    TP_ASSERT(erased == 1, "a registered collider holds exactly one slot of the world");
}

void PhysicsSystem::add(Rigidbody& rigidbody) {
    if (rigidbody.slot_)
        return;
    World& w = *world_;
    auto slot = std::make_unique<BodySlot>();
    slot->rigidbody = &rigidbody;
    slot->object = &rigidbody.gameObject();
    slot->system = this;
    slot->serial = w.nextSerial++;
    // Mass 1 and the empty shape are placeholders until rebuildBody applies the real settings.
    // There is no motion state, so the poses are passed by syncBody and writeBack instead.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &slot->empty);
    info.m_startWorldTransform = poseOf(rigidbody.transform());
    slot->body = std::make_unique<btRigidBody>(info);
    slot->body->setUserIndex(kOwnedByBody);
    slot->body->setUserPointer(slot.get());
    slot->body->setSleepingThresholds(0, 0);
    // The body already starts at this pose. Noting its version keeps the first sync from treating
    // it as a move by code.
    slot->seenWorld = rigidbody.transform().worldVersion();
    rigidbody.system_ = this;
    rigidbody.slot_ = slot.get();
    w.bodyByObject.emplace(&rigidbody.gameObject(), slot.get());
    BodySlot& ref = *slot;
    w.bodies.push_back(std::move(slot));
    // Colliders already placed on or below this object may now belong to this body, so the next
    // sync has to look up every owner again.
    w.topologyDirty = true;
    w.activityCheckNeeded = true;
    // The body has no parts yet, but enters the world at once so that it can move. Its colliders
    // join at the next sync.
    rebuildBody(ref);
}

void PhysicsSystem::remove(Rigidbody& rigidbody) {
    BodySlot* slot = rigidbody.slot_;
    if (!slot)
        return;
    World& w = *world_;
    if (slot->inWorld)
        w.world->removeRigidBody(slot->body.get());
    slot->inWorld = false;
    // The parts are emptied before the colliders are detached below. detachCollider rebuilds a
    // body that still lists the collider, and that would put this one back into the world.
    slot->parts.clear();
    // The body must not point at the compound once that is freed, so it gets the empty shape
    // first.
    slot->body->setCollisionShape(&slot->empty);
    slot->compound.reset();
    // Its colliders become static (or join a body further up) at the next sync.
    for (auto& collider : w.colliders)
        if (collider->body == slot)
            detachCollider(*collider);
    auto it = w.bodyByObject.find(&rigidbody.gameObject());
    // The entry goes only if it leads to this slot; one that belongs to another body of the same
    // object is left alone.
    if (it != w.bodyByObject.end() && it->second == slot)
        w.bodyByObject.erase(it);
    rigidbody.system_ = nullptr;
    rigidbody.slot_ = nullptr;
    const size_t erased =
        std::erase_if(w.bodies, [slot](const auto& s) { return s.get() == slot; });
    TP_ASSERT(erased == 1, "a registered rigidbody holds exactly one slot of the world");
    TP_ASSERT(std::none_of(w.colliders.begin(), w.colliders.end(),
                           [slot](const auto& collider) { return collider->body == slot; }),
              "no collider stays attached to a removed body");
    // Colliders that lost their body may have another one further up, so owners are looked up
    // again at the next sync.
    w.topologyDirty = true;
}

void PhysicsSystem::detachCollider(ColliderSlot& slot) {
    World& w = *world_;
    if (slot.object) {
        // The object goes before slot.shape is reset at the end, since it holds a plain pointer to
        // that shape.
        if (slot.object->getBroadphaseHandle())
            w.world->removeCollisionObject(slot.object.get());
        slot.object.reset();
    }
    if (BodySlot* body = slot.body) {
        auto& parts = body->parts;
        // A trigger has its body set too, but is not among the parts. Detaching one therefore
        // leaves the body's shape and inertia as they are.
        if (std::find(parts.begin(), parts.end(), &slot) != parts.end()) {
            std::erase(parts, &slot);
            // The body may hold this shape; it lets go before the shape is freed.
            rebuildBody(*body);
        }
    }
    // The owner is forgotten here, so syncCollider saves it beforehand when only the shape has to
    // be made again. With placed false, the next pass through syncCollider builds the collider
    // anew.
    slot.body = nullptr;
    slot.placed = false;
    slot.shape.reset();
}

// ---------------------------------------------------------------- bodies

void PhysicsSystem::refresh(BodySlot& slot) {
    // The reference is taken before the sync because the sync may free the slot. Afterwards only
    // the rigidbody can tell whether its slot still exists, so slot may not be touched until slot_
    // has been checked.
    Rigidbody& rigidbody = *slot.rigidbody;
    // A body used right after its colliders were added gets its shape (and inertia) first.
    if (world_->placementPending || world_->topologyDirty)
        sync();
    // The sync drops the slot of a body destroyed this frame.
    if (!rigidbody.slot_)
        return;
    applySettings(slot);
}

void PhysicsSystem::applySettings(BodySlot& slot) {
    const Rigidbody& r = *slot.rigidbody;
    btRigidBody& b = *slot.body;
    const bool kinematic = r.isKinematic;
    const int32_t layer = slot.object->layer();
    // These four settings need the body out of the world and back in: the layer is given to Bullet
    // on adding, and the mass changes the inertia. rebuildBody stores them before it calls
    // applySettings again; without that, the two would call each other without end.
    if (kinematic != slot.kinematic || r.mass != slot.mass || layer != slot.layer ||
        r.useGravity != slot.useGravity) {
        slot.shapeDirty = true;
        rebuildBody(slot);
    }
    // Both dampings are set in one call, so a change of either one applies both.
    if (r.drag != slot.drag || r.angularDrag != slot.angularDrag) {
        slot.drag = r.drag;
        slot.angularDrag = r.angularDrag;
        b.setDamping(dampingFor(r.drag), dampingFor(r.angularDrag));
    }
    if (r.constraints != slot.constraints) {
        slot.constraints = r.constraints;
        b.setLinearFactor(linearFactor(r.constraints));
        b.setAngularFactor(angularFactor(r.constraints));
        // A frozen axis also stops at once.
        b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
        b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
    }
}

void PhysicsSystem::rebuildBody(BodySlot& slot) {
    World& w = *world_;
    const Rigidbody& r = *slot.rigidbody;
    btRigidBody& b = *slot.body;
    // Bullet keeps pairs and contacts found with the old shape and layer. Taking the body out
    // drops them, and adding it again below starts afresh.
    if (slot.inWorld)
        w.world->removeRigidBody(&b);
    slot.inWorld = false;

    // The old compound is kept alive until the body points at its new shape, and is freed only
    // after that.
    auto previous = std::move(slot.compound);
    btCollisionShape* shape = &slot.empty;
    // One part that sits exactly on the body's origin needs no compound, and its own shape is
    // used. Any offset, or a second part, needs the compound to hold the poses.
    if (slot.parts.size() == 1 && isIdentity(slot.parts.front()->inBody)) {
        shape = slot.parts.front()->shape.get();
    } else if (!slot.parts.empty()) {
        // The children go in by the order of parts. colliderAt and syncCollider rely on that when
        // they use an index of one as an index of the other.
        slot.compound =
            std::make_unique<btCompoundShape>(true, static_cast<int>(slot.parts.size()));
        for (ColliderSlot* part : slot.parts)
            slot.compound->addChildShape(part->inBody, part->shape.get());
        shape = slot.compound.get();
    }
    b.setCollisionShape(shape);
    previous.reset();

    slot.kinematic = r.isKinematic;
    slot.mass = r.mass;
    slot.useGravity = r.useGravity;
    slot.layer = r.gameObject().layer();
    int32_t flags = b.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (slot.kinematic) {
        // For Bullet, mass 0 means that nothing pushes the body. Its velocities are cleared as
        // well, so speed from its time as a dynamic body does not carry over.
        b.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // Without parts the inertia stays 0, which Bullet takes as infinite: the body can move
        // along but torques do not turn it.
        btVector3 inertia(0, 0, 0);
        if (!slot.parts.empty())
            shape->calculateLocalInertia(r.mass, inertia);
        b.setMassProps(r.mass, inertia);
    }
    // The flags are written after setMassProps, which marks a body of mass 0 as static. They were
    // read before that, so this overwrites the mark and a kinematic body ends up kinematic only.
    b.setCollisionFlags(flags);
    b.setFlags(slot.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    // A Bullet body has a single friction and restitution, so the first part, the one registered
    // earliest, speaks for all. A body without parts gets the default material.
    const PhysicMaterial material =
        slot.parts.empty() ? PhysicMaterial{} : slot.parts.front()->material;
    b.setFriction(material.friction);
    b.setRestitution(material.bounciness);
    // The inertia in world directions is worked out from the local one, so this has to follow
    // setMassProps.
    b.updateInertiaTensor();

    const bool collides = !slot.parts.empty();
    // Group 0 and mask 0 match nothing, so a body without parts moves but neither collides nor
    // turns up in queries.
    w.world->addRigidBody(&b, collides ? layerGroupOf(slot.layer) : 0,
                          collides ? layerMaskOf(engine_, slot.layer) : 0);
    // Bullet stores gravity as a force worked out from the mass, so this comes after setMassProps.
    // It also comes after addRigidBody, which can set the world's gravity by itself.
    b.setGravity(slot.useGravity && !slot.kinematic ? w.world->getGravity() : btVector3(0, 0, 0));
    b.forceActivationState(DISABLE_DEACTIVATION);
    slot.inWorld = true;
    slot.shapeDirty = false;
    // Settings Bullet resets on re-adding, applied again.
    slot.constraints = -1;
    // Drag alone is enough as a marker, because applySettings renews both dampings when either
    // value differs.
    slot.drag = -1;
    applySettings(slot);
}

void PhysicsSystem::syncBody(BodySlot& slot) {
    // Settings are plain fields without a version, so they are compared on every sync, also for a
    // body that has not moved.
    applySettings(slot);
    const GameObject& object = *slot.object;
    const uint32_t world = object.transform().worldVersion();
    // writeBack notes the version it leaves behind, so a pose that came from the simulation ends
    // here and is not sent back to Bullet as a teleport.
    if (world == slot.seenWorld)
        return;
    slot.seenWorld = world;
    ++posesTaken_;
    // Moved by code or a tween: teleport. A kinematic body keeps its last pose as the start of
    // the step, so Bullet derives the velocity it pushes with.
    btRigidBody& b = *slot.body;
    const btTransform pose = poseOf(object.transform());
    b.setWorldTransform(pose);
    if (!slot.kinematic)
        b.setInterpolationWorldTransform(pose);
    // Without new bounds in the broadphase, a query made before the next step would still look for
    // the body at its old place.
    if (slot.inWorld)
        world_->world->updateSingleAabb(&b);
    // The body's scale reaches its parts.
    for (ColliderSlot* part : slot.parts)
        part->bodyMoved = true;
}

// ---------------------------------------------------------------- colliders

bool PhysicsSystem::poseChanged(ColliderSlot& slot, const GameObject* relativeTo) {
    // The cheap tests come first, so a still collider is done after a few comparisons. A different
    // relativeTo means that the stored pose was measured in another frame.
    if (slot.bodyMoved || relativeTo != slot.seenRelativeTo)
        return true;
    const GameObject& object = slot.collider->gameObject();
    if (relativeTo == &object)
        return false; // a part on its body's own object: nothing in between to move
    const uint32_t world = object.transform().worldVersion();
    if (world == slot.seenWorld)
        return false;
    // A collider with a pose in the world is affected by any change of its world placement.
    if (!relativeTo)
        return true;
    // The body or something above it moved; the part moved only if something in between did.
    if (chainStamp(&object, relativeTo) != slot.seenBelowBody)
        return true;
    // Only the body moved and carried the part along. Noting the version saves hashing the chain
    // again until the next move.
    slot.seenWorld = world;
    return false;
}

void PhysicsSystem::notePoseSeen(ColliderSlot& slot, const GameObject* relativeTo) {
    const GameObject& object = slot.collider->gameObject();
    // All of this is stored together with the frame it was measured in, so that poseChanged
    // compares like with like. The stamp is needed only when there are objects between the part
    // and its body.
    slot.bodyMoved = false;
    slot.seenRelativeTo = relativeTo;
    slot.seenWorld = object.transform().worldVersion();
    if (relativeTo && relativeTo != &object)
        slot.seenBelowBody = chainStamp(&object, relativeTo);
}

void PhysicsSystem::syncCollider(ColliderSlot& slot) {
    World& w = *world_;
    Collider& collider = *slot.collider;
    GameObject& object = collider.gameObject();
    // A solid part moves with its body; only the chain below the body matters.
    auto relativeTo = [&](const BodySlot* body) -> const GameObject* {
        return body && !collider.isTrigger ? body->object : nullptr;
    };

    // The order matters: an unplaced slot has no valid notes to compare, so poseChanged is asked
    // last.
    bool moved = !slot.placed || w.topologyDirty || poseChanged(slot, relativeTo(slot.body));
    if (moved) {
        BodySlot* owner = slot.body;
        // Walking up the parents is skipped when nothing can have changed the owner. bodyByObject
        // lists registered bodies only, so an object whose body was removed is passed over and the
        // search goes on above it.
        if (!slot.placed || w.topologyDirty || slot.bodyFoundAt != GameObject::hierarchyChanges()) {
            owner = nullptr;
            for (GameObject* o = &object; o && !owner; o = o->parent())
                if (auto it = w.bodyByObject.find(o); it != w.bodyByObject.end())
                    owner = it->second;
            slot.bodyFoundAt = GameObject::hierarchyChanges();
        }
        // Leaving the old body clears placed, which sends the collider through the placement code
        // below with its new owner.
        if (owner != slot.body)
            detachCollider(slot);
        slot.body = owner;
        notePoseSeen(slot, relativeTo(owner));
        slot.lossyScale = object.transform().lossyScale();
        ++posesTaken_;
    }

    // The shape is worked out on every sync and compared with the one built, which is how a
    // changed radius or centre is noticed without the field telling anyone.
    const ShapeDesc desc = collider.shape(slot.lossyScale);
    const int32_t layer = object.layer();
    // The layer counts only for a collider with its own object; a solid part collides with the
    // layer of its body.
    if (slot.placed && (desc != slot.built || collider.isTrigger != slot.trigger ||
                        (slot.object && layer != slot.layer))) {
        BodySlot* owner = slot.body;
        detachCollider(slot);
        // The owner itself has not changed, so it is put back after detachCollider cleared it.
        slot.body = owner;
    }

    const bool part = slot.body && !collider.isTrigger;
    auto placeInBody = [&] {
        const GameObject& bodyObject = *slot.body->object;
        const btTransform local = solidOffset(desc);
        // On the body's own object the shape's offset is the whole pose. Below it, the object's
        // world pose is expressed in the body's frame first: a body at x = 10 and a child at x =
        // 12 give a local x of 2 when nothing is turned.
        slot.inBody = &bodyObject == &object ? local
                                             : poseOf(bodyObject.transform()).inverse() *
                                                   poseOf(object.transform()) * local;
    };
    auto worldPose = [&] { return poseOf(object.transform()) * solidOffset(desc); };

    if (!slot.placed) {
        slot.built = desc;
        slot.trigger = collider.isTrigger;
        slot.material = collider.material;
        slot.layer = layer;
        slot.shape = makeShape(desc);
        if (part) {
            placeInBody();
            auto& parts = slot.body->parts;
            // Inserting by serial keeps registration order no matter when a collider joins: serial
            // 5 goes between 2 and 7. The first part sets the body's material, so this order has
            // an effect on contacts.
            parts.insert(std::upper_bound(parts.begin(), parts.end(), &slot,
                                          [](const ColliderSlot* a, const ColliderSlot* b) {
                                              return a->serial < b->serial;
                                          }),
                         &slot);
            // The rebuild waits until all colliders have been synced, so a body that gains several
            // parts in one sync is built once.
            slot.body->shapeDirty = true;
        } else {
            auto own = std::make_unique<btCollisionObject>();
            own->setCollisionShape(slot.shape.get());
            // The pose is set before the object is added, since Bullet works out its broadphase
            // bounds on adding.
            own->setWorldTransform(worldPose());
            own->setUserIndex(kOwnedByCollider);
            own->setUserPointer(&slot);
            own->setFriction(slot.material.friction);
            own->setRestitution(slot.material.bounciness);
            int32_t flags = slot.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
            if (slot.body) {
                // A trigger riding on a body: moved with it, and awake to see static colliders.
                own->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
                own->forceActivationState(DISABLE_DEACTIVATION);
            } else {
                // Static objects are left asleep, so Bullet spends nothing on pairs of them. An
                // active object touching one still wakes the test for that pair.
                own->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
                own->forceActivationState(ISLAND_SLEEPING);
            }
            w.world->addCollisionObject(own.get(), layerGroupOf(layer),
                                        layerMaskOf(engine_, layer));
            slot.object = std::move(own);
        }
        slot.placed = true;
        return;
    }

    if (!(collider.material == slot.material)) {
        slot.material = collider.material;
        if (slot.object) {
            slot.object->setFriction(slot.material.friction);
            slot.object->setRestitution(slot.material.bounciness);
        } else if (slot.body) {
            // The body carries the material of its first part, so a changed part is passed on by
            // rebuilding the body.
            slot.body->shapeDirty = true;
        }
    }
    if (!moved)
        return;
    if (slot.object) {
        slot.object->setWorldTransform(worldPose());
        w.world->updateSingleAabb(slot.object.get());
    } else if (slot.body) {
        // The old pose is kept to tell a real shift from a body that just moved with all its
        // parts. In the latter case the local pose comes out the same and nothing in Bullet
        // changes.
        const btTransform before = slot.inBody;
        placeInBody();
        if (slot.body->shapeDirty) {
            // rebuilt at the end of this sync from inBody
        } else if (slot.body->compound && !(before == slot.inBody)) {
            const auto& parts = slot.body->parts;
            const auto index = std::find(parts.begin(), parts.end(), &slot) - parts.begin();
            // Moving the child in place avoids a rebuild. The body's bounds in the broadphase
            // depend on its children, so they are renewed right after.
            slot.body->compound->updateChildTransform(static_cast<int>(index), slot.inBody);
            if (slot.body->inWorld)
                w.world->updateSingleAabb(slot.body->body.get());
        } else if (!(before == slot.inBody)) {
            // The single part was used without a compound because it had no offset. Now it has
            // one, so the body needs a compound.
            slot.body->shapeDirty = true;
        }
    }
}

void PhysicsSystem::removeInactive() {
    World& w = *world_;
    const World::ActivityCounts now{GameObject::hierarchyChanges(), Live::deaths(),
                                    Component::enableChanges()};
    // Going inactive takes a change of hierarchy, a death or a change of enabled, so equal counts
    // mean that no slot has to be looked at. A new slot is checked once regardless, as the counts
    // may have been taken before it came.
    if (!w.activityCheckNeeded && now == w.activityChecked)
        return;
    ++w.activityChecks;
    auto& deadColliders = w.deadColliders;
    auto& deadBodies = w.deadBodies;
    deadColliders.clear();
    deadBodies.clear();
    // The inactive ones are listed first and removed afterwards, because remove erases from the
    // very vectors walked here.
    for (auto& slot : w.colliders)
        if (!slot->collider->isActiveAndEnabled())
            deadColliders.push_back(slot->collider);
    for (auto& slot : w.bodies)
        if (!slot->rigidbody->isActiveAndEnabled())
            deadBodies.push_back(slot->rigidbody);
    // Bodies go before colliders: removing a body detaches its parts, so a collider that dies with
    // it does not cause a rebuild of a body about to go.
    for (Rigidbody* body : deadBodies)
        remove(*body);
    for (Collider* collider : deadColliders)
        remove(*collider);
    // Removing calls no game code, so what was counted still holds.
    w.activityChecked = now;
    w.activityCheckNeeded = false;
}

void PhysicsSystem::sync() {
    World& w = *world_;
    // Destroyed components are gone at once, before their onDisable at the end of the frame.
    removeInactive();

    // Bodies come first, as a moved body sets bodyMoved on its parts and the collider pass reads
    // that.
    for (auto& slot : w.bodies)
        syncBody(*slot);
    for (size_t i = 0; i < w.colliders.size(); ++i)
        syncCollider(*w.colliders[i]);
    // By now the parts have their final poses, so each body still marked is rebuilt once with all
    // changes in it.
    for (auto& slot : w.bodies)
        if (slot->shapeDirty)
            rebuildBody(*slot);
    // Cleared only at the end, since syncCollider reads topologyDirty for each collider.
    w.topologyDirty = false;
    w.placementPending = false;
}

void PhysicsSystem::syncTransforms() {
    sync();
}

// ---------------------------------------------------------------- stepping

void PhysicsSystem::fixedStep(float dt) {
    sync();
    // With 0 substeps Bullet makes one step of exactly dt and keeps no remainder for later, so one
    // fixed step of the engine is one step of the world.
    world_->world->stepSimulation(dt, 0, dt);
    // The transforms are written before contacts are delivered, so listeners see the objects where
    // this step left them. Delivery comes last because it runs game code, which may change the
    // world.
    writeBack();
    gatherContacts();
    deliverContacts();
}

void PhysicsSystem::writeBack() {
    for (auto& slot : world_->bodies) {
        // A kinematic body is placed by code, so its transform is the source and is not
        // overwritten.
        if (slot->kinematic || !slot->inWorld)
            continue;
        const btTransform& pose = slot->body->getWorldTransform();
        Transform& t = slot->object->transform();
        t.setPosition(toVec(pose.getOrigin()));
        // A root's turn that Bullet left as it was, onto a rotation nobody changed since, would
        // store nothing: the rotation is not worked out again (a body frozen in rotation).
        const std::array<float, 9> basis = basisOf(pose);
        // Only for a root is the local rotation also the world rotation. Below a parent the same
        // world turn can need another local one, so it is set each time.
        const bool root = t.parent() == nullptr;
        if (!(root && slot->turnWritten && sameBits(basis, slot->writtenBasis) &&
              sameBits(t.localRotation(), slot->writtenRotation))) {
            t.setRotation(toQuat(pose.getRotation()));
            slot->turnWritten = root;
            slot->writtenBasis = basis;
            slot->writtenRotation = t.localRotation();
        }
        // Noted after the last write, so the next syncBody sees no change unless something else
        // moves the object.
        slot->seenWorld = t.worldVersion();
    }
}

using PendingReport = World::Report;

void PhysicsSystem::gatherContacts() {
    World& w = *world_;
    auto& found = w.found;
    auto& runs = w.runs;
    found.clear();
    runs.clear();
    btDispatcher& dispatcher = *w.dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m.getNumContacts(); ++j) {
            const btManifoldPoint& p = m.getContactPoint(j);
            // For a compound, the point's index names the child it lies on, which leads to the
            // collider rather than just the body.
            ColliderSlot* a = colliderAt(m.getBody0(), p.m_index0);
            ColliderSlot* b = colliderAt(m.getBody1(), p.m_index1);
            if (!a || !b || a == b)
                continue;
            const bool trigger = a->trigger || b->trigger;
            // A trigger has to be reached or entered, while solid pairs count up to 0.01 apart. At
            // a distance of 0.005 a solid pair touches and a trigger pair does not.
            if (p.getDistance() > (trigger ? 0.0f : kContactDistance))
                continue;
            // The collider with the lower serial becomes side a, whichever order Bullet used. A
            // pair thus has the same key and the same viewpoint in every step.
            const bool flip = b->serial < a->serial;
            World::FoundPoint& f = found.emplace_back();
            f.key = {std::min(a->serial, b->serial), std::max(a->serial, b->serial)};
            f.a = flip ? b : a;
            f.b = flip ? a : b;
            f.trigger = trigger;
            // Neighbouring points of one pair share a run. Points of the pairs (1,2), (1,2),
            // (3,4), (1,2) give three runs; sorted, the two runs of (1,2) stand together before
            // (3,4).
            if (!runs.empty() && runs.back().key == f.key)
                ++runs.back().count;
            else
                runs.push_back({f.key, static_cast<uint32_t>(found.size() - 1), 1});
            // A trigger touch is recorded without a point, as trigger reports carry none. The
            // entry itself is still needed to make the touch.
            if (trigger)
                continue;
            f.hasPoint = true;
            ContactPoint& point = f.point;
            // Bullet gives one position on each surface; the report uses the middle of the two.
            point.point = toVec((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from body 1 toward body 0.
            point.normal = toVec(flip ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
            point.separation = p.getDistance();
            point.thisCollider = f.a->collider;
            point.otherCollider = f.b->collider;
        }
    }
    // Pairs in key order, each pair's points in the order they were found: runs are apart in
    // where they start, so an unstable sort that breaks ties by it keeps that order.
    auto runOrder = [](const World::FoundRun& x, const World::FoundRun& y) {
        return x.key != y.key ? x.key < y.key : x.first < y.first;
    };
    if (!std::is_sorted(runs.begin(), runs.end(), runOrder))
        std::sort(runs.begin(), runs.end(), runOrder);
    World::Touches& now = w.next;
    now.clear();
    for (const World::FoundRun& run : runs) {
        for (uint32_t i = run.first; i < run.first + run.count; ++i) {
            const World::FoundPoint& f = found[i];
            // Sorting has brought the runs of a pair together, so a new key starts a new touch and
            // several manifolds of one pair end up in the same one.
            if (now.touches.empty() || now.touches.back().key != f.key) {
                World::Touch& touch = now.touches.emplace_back();
                touch.key = f.key;
                touch.a = f.a;
                touch.b = f.b;
                touch.trigger = f.trigger;
                touch.firstPoint = static_cast<uint32_t>(now.points.size());
            }
            if (f.hasPoint) {
                now.points.push_back(f.point);
                ++now.touches.back().pointCount;
            }
        }
    }

    auto& reports = w.reports;
    auto& reportPoints = w.reportPoints;
    reports.clear();
    reportPoints.clear();
    auto report = [&](PendingReport::Phase phase, const World::Touch& touch,
                      const World::Touches& from) {
        PendingReport& r = reports.emplace_back();
        r.phase = phase;
        r.trigger = touch.trigger;
        const ColliderSlot* sides[2] = {touch.a, touch.b};
        for (int s = 0; s < 2; ++s) {
            // Handles are stored instead of the slots, because a callback during delivery may
            // destroy the collider or the body.
            r.collider[s] = sides[s]->collider;
            r.body[s] = sides[s]->body ? sides[s]->body->rigidbody : nullptr;
        }
        r.firstPoint = static_cast<uint32_t>(reportPoints.size());
        r.pointCount = touch.pointCount;
        // The points come from the list that the touch belongs to, so an Exit report carries those
        // of the last step in which the pair still touched.
        const auto first = from.points.begin() + touch.firstPoint;
        reportPoints.insert(reportPoints.end(), first, first + touch.pointCount);
    };
    const World::Touches& was = w.touching;
    auto before = was.touches.begin();
    auto after = now.touches.begin();
    // Both lists are sorted by key, so one walk finds what ended, started and went on. Before
    // (1,2), (3,4) and after (3,4), (5,6) give Exit for (1,2), Stay for (3,4), then Enter and Stay
    // for (5,6).
    while (before != was.touches.end() || after != now.touches.end()) {
        if (after == now.touches.end() ||
            (before != was.touches.end() && before->key < after->key)) {
            report(PendingReport::Phase::Exit, *before, was);
            ++before;
        } else if (before == was.touches.end() || after->key < before->key) {
            // Stay comes on every step of contact, the first one included.
            report(PendingReport::Phase::Enter, *after, now);
            report(PendingReport::Phase::Stay, *after, now);
            ++after;
        } else {
            // A pair that turned from trigger to solid (or back) ends and starts again.
            if (before->trigger != after->trigger) {
                report(PendingReport::Phase::Exit, *before, was);
                report(PendingReport::Phase::Enter, *after, now);
                report(PendingReport::Phase::Stay, *after, now);
            } else {
                report(PendingReport::Phase::Stay, *after, now);
            }
            ++before;
            ++after;
        }
    }
    // This step's touches become the ones the next step compares with, and the old lists are kept
    // to be filled again without allocating.
    std::swap(w.touching, w.next);
}

namespace {

using ListenerList = std::vector<std::pair<Handle<Component>, ContactListener*>>;

// With the listener's own pointer, so delivery needs no cast; used only while it lives.
void addListenersOf(const GameObject& object, ListenerList& into) {
    // Components that have died but are still listed are left out. The handle stored with each
    // pointer shows later whether the listener still lives.
    for (const auto& c : object.components())
        if (c->isAlive() && detail::isA<ContactListener>(*c))
            into.emplace_back(c.get(), detail::asKind<ContactListener>(c.get()));
}

} // namespace

void PhysicsSystem::deliverContacts() {
    World& w = *world_;
    // Callbacks may add, remove or destroy anything: work from the step's reports, set apart,
    // and live handles.
    std::swap(w.reports, w.delivering);
    std::swap(w.reportPoints, w.deliveringPoints);
    // The lists swapped in are left over from the delivery before, so they are emptied.
    w.reports.clear();
    w.reportPoints.clear();
    ListenerList& listeners = w.listeners;
    Collision& collision = w.collision;
    for (const PendingReport& r : w.delivering) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = r.collider[side].get();
            Collider* other = r.collider[1 - side].get();
            // If either collider is gone, neither side has anything to be told, so the whole
            // report ends.
            if (!self || !other)
                break;
            Rigidbody* body = r.body[side].get();
            // The body's object is looked at separately only when it is not the collider's own;
            // otherwise its listeners would hear the same report twice.
            const GameObject* bodyObject =
                body && &body->gameObject() != &self->gameObject() ? &body->gameObject() : nullptr;
            // A copy: a callback may let go of the collider's slot, and with it the list.
            listeners.clear();
            if (ColliderSlot* slot = self->slot_) {
                const uint64_t seen = slot->listenersFoundAt;
                // The stored list is used until a component is added to either object or the
                // collider changes its body. A value of 0 means that no list was made yet.
                if (seen == 0 || self->gameObject().lastComponentAddition() > seen ||
                    (bodyObject && bodyObject->lastComponentAddition() > seen) ||
                    slot->listenersBodyObject != bodyObject) {
                    slot->listeners.clear();
                    addListenersOf(self->gameObject(), slot->listeners);
                    if (bodyObject)
                        addListenersOf(*bodyObject, slot->listeners);
                    slot->listenersFoundAt = GameObject::componentAdditions();
                    slot->listenersBodyObject = bodyObject;
                }
                listeners.assign(slot->listeners.begin(), slot->listeners.end());
            } else {
                // A callback earlier in this delivery may have unregistered the collider. It is
                // still alive, so its listeners are looked up directly.
                addListenersOf(self->gameObject(), listeners);
                if (bodyObject)
                    addListenersOf(*bodyObject, listeners);
            }
            if (listeners.empty())
                continue;

            if (!r.trigger) {
                collision.collider = other;
                collision.thisCollider = self;
                collision.rigidbody = r.body[1 - side].get();
                // A side without a body stands still and counts as 0. A body at 3 along x that
                // meets a wall sees the wall's relative velocity as -3.
                const Vec3 selfVelocity = r.body[side] ? r.body[side]->velocity() : Vec3(0);
                const Vec3 otherVelocity =
                    r.body[1 - side] ? r.body[1 - side]->velocity() : Vec3(0);
                collision.relativeVelocity = otherVelocity - selfVelocity;
                const auto first = w.deliveringPoints.begin() + r.firstPoint;
                collision.contacts.assign(first, first + r.pointCount);
                // Points are stored as seen from collider 0. For the other side the normals are
                // turned and the colliders swapped in this copy, so the stored points stay as they
                // were.
                if (side == 1)
                    for (ContactPoint& p : collision.contacts) {
                        p.normal = -p.normal;
                        std::swap(p.thisCollider, p.otherCollider);
                    }
            }
            for (const auto& [handle, listener] : listeners) {
                // Asked again before each call, since the listener called just before may have
                // destroyed this listener or one of the colliders.
                if (!handle || !r.collider[0] || !r.collider[1])
                    continue;
                using Phase = PendingReport::Phase;
                if (r.trigger) {
                    if (r.phase == Phase::Enter)
                        listener->onTriggerEnter(*other);
                    else if (r.phase == Phase::Stay)
                        listener->onTriggerStay(*other);
                    else
                        listener->onTriggerExit(*other);
                } else {
                    if (r.phase == Phase::Enter)
                        listener->onCollisionEnter(collision);
                    else if (r.phase == Phase::Stay)
                        listener->onCollisionStay(collision);
                    else
                        listener->onCollisionExit(collision);
                }
            }
        }
    }
}

// ---------------------------------------------------------------- queries

namespace {

struct RayCollector final : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    bool hitTriggers = true;
    bool nearestOnly = true;
    btVector3 from;
    btVector3 to;
    struct Hit {
        ColliderSlot* slot;
        btScalar fraction;
        btVector3 normal;
    };
    std::vector<Hit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == kOwnedByCollider) {
            const auto* slot = static_cast<const ColliderSlot*>(object->getUserPointer());
            // An object of its own has one layer, so the mask can be applied here and saves the
            // exact ray test.
            return (hitTriggers || !slot->trigger) &&
                   mask.contains(slot->collider->gameObject().layer());
        }
        // A body is let through whatever its layer: its parts can lie on objects with different
        // layers, which are known only once a part is hit.
        return object->getUserIndex() == kOwnedByBody;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        // For a compound, Bullet puts the child's index into the triangle index. Without shape
        // info, -1 makes colliderAt take the first part.
        const int32_t child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* slot = colliderAt(r.m_collisionObject, child);
        // Returning the fraction unchanged lets the ray go on, so a masked part does not hide what
        // lies behind it.
        if (!slot || !mask.contains(slot->collider->gameObject().layer()))
            return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace
                ? r.m_hitNormalLocal
                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({slot, r.m_hitFraction, normal});
        // Lowering the limit makes Bullet skip whatever is further away. When all hits are wanted,
        // it stays at its start value and the ray goes through everything.
        if (nearestOnly) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
        }
        return m_closestHitFraction;
    }
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    LayerMask mask;
    bool hitTriggers = true;
    const btCollisionObject* query = nullptr;
    std::vector<ColliderSlot*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == kOwnedByCollider) {
            const auto* slot = static_cast<const ColliderSlot*>(object->getUserPointer());
            return hitTriggers || !slot->trigger;
        }
        return object->getUserIndex() == kOwnedByBody;
    }

    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // A point with a gap left is no overlap; a distance of exactly 0 is touching and counts.
        if (p.getDistance() > 0)
            return 0;
        // The query sphere is one side; the world's object the other.
        const bool queryIsA = a->getCollisionObject() == query;
        ColliderSlot* slot = queryIsA ? colliderAt(b->getCollisionObject(), indexB)
                                      : colliderAt(a->getCollisionObject(), indexA);
        // The mask is applied per collider here, since a body's parts can differ in layer. One
        // collider can give several points and is listed once.
        if (slot && mask.contains(slot->collider->gameObject().layer()) &&
            std::find(found.begin(), found.end(), slot) == found.end())
            found.push_back(slot);
        return 0;
    }
};

} // namespace

void PhysicsSystem::collectHits(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                bool hitTriggers, bool nearestOnly, std::vector<RaycastHit>& hits) {
    hits.clear();
    const float length = glm::length(direction);
    // Written as negations so that NaN fails as well. An infinite maxDistance passes and is cut
    // below; a zero or endless direction cannot be normalised and finds nothing.
    if (!(length > 0) || !(maxDistance > 0) || !std::isfinite(length))
        return;
    // The ray has to meet objects where their transforms are now, including moves made since the
    // last step.
    sync();
    const Vec3 unit = direction / length;
    const float reach = std::min(maxDistance, kMaxQueryDistance);
    RayCollector collector;
    collector.mask = mask;
    collector.hitTriggers = hitTriggers;
    collector.nearestOnly = nearestOnly;
    collector.from = toBt(origin);
    collector.to = toBt(origin + unit * reach);
    // This flag selects Bullet's GJK convex cast for the ray in place of its default sub-simplex
    // one.
    collector.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world_->world->rayTest(collector.from, collector.to, collector);
    for (const auto& hit : collector.hits) {
        // In nearest mode the list also holds hits that were nearest only for a while. With
        // fractions 0.8 and then 0.3, the limit ends at 0.3 and the first one is dropped; hits at
        // equal fractions stay.
        if (nearestOnly && hit.fraction > collector.m_closestHitFraction)
            continue;
        RaycastHit h;
        // The fraction is measured along the cut ray, so it is multiplied by reach and not by
        // maxDistance: 0.25 of a reach of 100 is a distance of 25.
        h.distance = hit.fraction * reach;
        h.point = origin + unit * h.distance;
        h.normal = glm::normalize(toVec(hit.normal));
        h.collider = hit.slot->collider;
        hits.push_back(h);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        // Equal distances are decided by registration order, so a ray that meets two faces at once
        // gives the same collider on every run.
        return a.collider->slot_->serial < b.collider->slot_->serial;
    });
}

std::optional<RaycastHit> PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                 LayerMask mask, bool hitTriggers) {
    std::vector<RaycastHit> hits;
    collectHits(origin, direction, maxDistance, mask, hitTriggers, true, hits);
    if (hits.empty())
        return std::nullopt;
    // The hits are sorted, so the first is the nearest, with ties already decided.
    return hits.front();
}

std::vector<RaycastHit> PhysicsSystem::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                  LayerMask mask, bool hitTriggers) {
    std::vector<RaycastHit> hits;
    collectHits(origin, direction, maxDistance, mask, hitTriggers, false, hits);
    return hits;
}

std::vector<Collider*> PhysicsSystem::overlapSphere(Vec3 center, float radius, LayerMask mask,
                                                    bool hitTriggers) {
    std::vector<Collider*> result;
    // The negated test refuses NaN along with negative radii. A radius of 0 is let through and
    // asks about a single point.
    if (!(radius >= 0) || !std::isfinite(radius))
        return result;
    sync();
    // The sphere and its object live on the stack and are not added to the world, so nothing is
    // left behind when the query returns.
    btSphereShape sphere(radius);
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapCollector collector;
    collector.mask = mask;
    collector.hitTriggers = hitTriggers;
    collector.query = &query;
    world_->world->contactTest(&query, collector);
    // Bullet's order of finding depends on its internal state; sorting by serial gives callers
    // registration order instead.
    std::sort(collector.found.begin(), collector.found.end(),
              [](const ColliderSlot* a, const ColliderSlot* b) { return a->serial < b->serial; });
    for (ColliderSlot* slot : collector.found)
        result.push_back(slot->collider);
    return result;
}

} // namespace tp
