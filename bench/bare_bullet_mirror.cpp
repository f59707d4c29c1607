// The bare Bullet world beside the game's: mirrored objects, the engine's pair filter, pose copies.

#include "bare_bullet_mirror.h"

#include <platform/physics/physics_slots.h>

#include <vector>

namespace bench {

namespace {

// What the engine's dispatcher reads from one object, read once from the game's object.
struct Role {
    // Null for a collider without a body and for an object with neither owner tag.
    const void* body = nullptr; // the engine's body the object belongs to
    bool trigger = false;
    bool dynamic = false;
};

// The user index tells which slot type the user pointer refers to, so it must be checked before
// the cast. A collider's own object never counts as dynamic, even when it belongs to a body; a
// body's object counts as dynamic unless it is kinematic.
Role roleOf(const btCollisionObject& game) {
    using namespace tp::physics_detail;
    if (game.getUserIndex() == kOwnedByCollider) {
        const auto* slot = static_cast<const ColliderSlot*>(game.getUserPointer());
        return {slot->body, slot->trigger, false};
    }
    if (game.getUserIndex() == kOwnedByBody) {
        const auto* body = static_cast<const BodySlot*>(game.getUserPointer());
        return {body, false, !body->kinematic};
    }
    // An object with neither tag gets an empty role, so it can pair only with triggers and dynamic
    // bodies.
    return {};
}

// Relies on add() creating each object as one of the two roled classes below, whose constructors
// set this pointer. A plain Bullet object in this world would break the cast.
const Role& roleIn(const btCollisionObject* bare) {
    return *static_cast<const Role*>(bare->getUserPointer());
}

} // namespace

// The engine's rule, on the mirrored objects: no pairs within one body, none between two solid
// colliders that are not dynamic bodies.
class BareBulletMirror::PairFilter final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // Bullet's own exclusions come first; the engine's rule can only narrow them.
        if (!btCollisionDispatcher::needsCollision(a, b))
            return false;
        const Role& ra = roleIn(a);
        const Role& rb = roleIn(b);
        // The null test matters: without it, two objects without a body would count as parts of
        // the same one.
        if (ra.body && ra.body == rb.body)
            return false;
        // A kinematic body against a bodiless solid collider gives false; make either one a
        // trigger and the pair is kept.
        return ra.trigger || rb.trigger || ra.dynamic || rb.dynamic;
    }
};

namespace {

// The role travels with the bare object, which owns it.
class RoledRigidBody final : public btRigidBody {
public:
    RoledRigidBody(const btRigidBodyConstructionInfo& info, Role role)
        : btRigidBody(info), role_(role) {
        // Points into this very object, so it must stay at one address; handing over its
        // unique_ptr does not move it.
        setUserPointer(&role_);
    }

private:
    Role role_;
};

// The counterpart for sources that are not rigid bodies.
class RoledObject final : public btCollisionObject {
public:
    explicit RoledObject(Role role) : role_(role) { setUserPointer(&role_); }

private:
    Role role_;
};

} // namespace

// The world keeps raw pointers to the other four parts, so they are created before it and, by the
// reverse order of destruction, outlive it.
BareBulletMirror::BareBulletMirror()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<PairFilter>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())) {}

// mirrored_ is declared after world_ and would be destroyed first, leaving the world with pointers
// to freed objects. Everything is therefore taken out of the world here.
BareBulletMirror::~BareBulletMirror() {
    for (auto& [source, mirrored] : mirrored_)
        remove(mirrored);
}

void BareBulletMirror::remove(Mirrored& mirrored) {
    if (!mirrored.object)
        return;
    // Rigid bodies need their own removal call, because a dynamics world also tracks them in a
    // separate list.
    if (auto* body = btRigidBody::upcast(mirrored.object.get()))
        world_->removeRigidBody(body);
    else
        world_->removeCollisionObject(mirrored.object.get());
    // Freed only once the world has let go of it; the empty pointer also tells copyFrom to build a
    // new object.
    mirrored.object.reset();
}

void BareBulletMirror::add(const btCollisionObject& source, Mirrored& into) {
    const btBroadphaseProxy* proxy = source.getBroadphaseHandle();
    into.shape = source.getCollisionShape();
    // These values serve both to register the copy and to detect later filter changes. An object
    // without a proxy gets 0 for both, which matches no other object under Bullet's default group
    // and mask test.
    into.group = proxy ? proxy->m_collisionFilterGroup : 0;
    into.mask = proxy ? proxy->m_collisionFilterMask : 0;
    // Shapes are shared: the game never changes one in place, it makes a new one.
    auto* shape = const_cast<btCollisionShape*>(into.shape);
    if (const btRigidBody* body = btRigidBody::upcast(&source)) {
        // Bullet stores inverses, so 0.5 turns back into a mass of 2. An inverse of 0 means
        // immovable and is passed as mass 0, which also avoids dividing by zero; the inertia axes
        // follow the same rule.
        const btScalar inverseMass = body->getInvMass();
        const btScalar mass = inverseMass > 0 ? 1 / inverseMass : 0;
        const btVector3 inverseInertia = body->getInvInertiaDiagLocal();
        const btVector3 inertia(inverseInertia.x() > 0 ? 1 / inverseInertia.x() : 0,
                                inverseInertia.y() > 0 ? 1 / inverseInertia.y() : 0,
                                inverseInertia.z() > 0 ? 1 / inverseInertia.z() : 0);
        // There is no motion state, so the start transform set below supplies the pose.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_linearDamping = body->getLinearDamping();
        info.m_angularDamping = body->getAngularDamping();
        info.m_friction = body->getFriction();
        info.m_rollingFriction = body->getRollingFriction();
        info.m_restitution = body->getRestitution();
        info.m_startWorldTransform = body->getWorldTransform();
        auto bare = std::make_unique<RoledRigidBody>(info, roleOf(source));
        // The flags must be in place before the body is added, because addRigidBody treats static
        // and kinematic bodies differently.
        bare->setCollisionFlags(body->getCollisionFlags());
        bare->setLinearFactor(body->getLinearFactor());
        bare->setAngularFactor(body->getAngularFactor());
        bare->setFlags(body->getFlags());
        world_->addRigidBody(bare.get(), into.group, into.mask);
        // Set after adding, since addRigidBody can overwrite a body's gravity with the world's.
        // The activation state follows for the same reason: adding can change it for static
        // bodies.
        bare->setGravity(body->getGravity());
        bare->forceActivationState(body->getActivationState());
        into.object = std::move(bare);
    } else {
        auto bare = std::make_unique<RoledObject>(roleOf(source));
        bare->setCollisionShape(shape);
        bare->setCollisionFlags(source.getCollisionFlags());
        bare->setFriction(source.getFriction());
        bare->setRestitution(source.getRestitution());
        bare->setWorldTransform(source.getWorldTransform());
        world_->addCollisionObject(bare.get(), into.group, into.mask);
        bare->forceActivationState(source.getActivationState());
        into.object = std::move(bare);
    }
}

// Works by mark and sweep: clear every mark, mark and update each object still in the game's
// world, then drop the entries left unmarked.
void BareBulletMirror::copyFrom(const btDiscreteDynamicsWorld& game) {
    for (auto& [source, mirrored] : mirrored_)
        mirrored.seen = false;
    const btCollisionObjectArray& objects = game.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject& source = *objects[i];
        const btBroadphaseProxy* proxy = source.getBroadphaseHandle();
        // Keyed by the game object's address; a first sight creates an empty entry, which add()
        // fills below.
        Mirrored& mirrored = mirrored_[&source];
        mirrored.seen = true;
        // A body the game rebuilt or re-filtered comes in again as new.
        if (mirrored.object && (mirrored.shape != source.getCollisionShape() ||
                                (proxy && (mirrored.group != proxy->m_collisionFilterGroup ||
                                           mirrored.mask != proxy->m_collisionFilterMask)) ||
                                mirrored.object->getCollisionFlags() != source.getCollisionFlags()))
            remove(mirrored);
        if (!mirrored.object)
            add(source, mirrored);
        btCollisionObject& bare = *mirrored.object;
        bare.setWorldTransform(source.getWorldTransform());
        bare.setInterpolationWorldTransform(source.getInterpolationWorldTransform());
        const btRigidBody* body = btRigidBody::upcast(&source);
        // Velocities and gravity exist only on rigid bodies, so other objects receive just their
        // poses.
        if (auto* bareBody = btRigidBody::upcast(&bare); body && bareBody) {
            bareBody->setLinearVelocity(body->getLinearVelocity());
            bareBody->setAngularVelocity(body->getAngularVelocity());
            bareBody->setInterpolationLinearVelocity(body->getInterpolationLinearVelocity());
            bareBody->setInterpolationAngularVelocity(body->getInterpolationAngularVelocity());
            bareBody->setGravity(body->getGravity());
        }
    }
    // Erasing inside the range loop would invalidate its iterator, so the keys are collected first
    // and erased afterwards.
    std::vector<const btCollisionObject*> gone;
    for (auto& [source, mirrored] : mirrored_)
        if (!mirrored.seen) {
            // Must precede the erase, which would otherwise free an object the bare world still
            // points to.
            remove(mirrored);
            gone.push_back(source);
        }
    for (const btCollisionObject* source : gone)
        mirrored_.erase(source);
    // Moved objects need their bounds, as the game's sync gives them.
    world_->updateAabbs();
}

} // namespace bench
