// One fixed step of 60 capsule bodies driven by velocity on a ground box: through the engine's
// components and through bare Bullet, so the ratio shows the layer's overhead.

#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/physics/collider.h>
#include <platform/physics/physics_system.h>
#include <platform/physics/rigidbody.h>
#include <platform/prefs/preference_store.h>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Two separate benchmarks build the same scene from startOf and velocityOf, so their timings can
// be compared. In the engine version a Mover on each object sets the velocity during the fixed
// update; in the Bullet version the step lambda does it just before stepping the world. Both run
// 50 untimed steps first. A change to size, friction, constraints or step length in one has to be
// mirrored in the other.
constexpr int kBodies = 60;

// Ten bodies to a row, 1.5 apart, which leaves 0.7 between capsules of radius 0.4. Body 23 starts
// at x = 3 * 1.5 - 7 = -2.5 and z = 2 * 1.5 - 4 = -1. At y = 1 a capsule of height 2 just touches
// the ground's top at 0.
tp::Vec3 startOf(int i) {
    return {static_cast<float>(i % 10) * 1.5f - 7, 1.0f, static_cast<float>(i / 10) * 1.5f - 4};
}

tp::Vec3 velocityOf(int i) {
    const float a = static_cast<float>(i) * 0.7f;
    return {std::cos(a) * 0.5f, 0, std::sin(a) * 0.5f};
}

class Mover : public tp::Component {
public:
    tp::Vec3 velocity{0, 0, 0};
    void fixedUpdate() override {
        auto* body = gameObject().getComponent<tp::Rigidbody>();
        // The vertical speed is carried over, so gravity and ground contact still act on the body.
        body->setVelocity({velocity.x, body->velocity().y, velocity.z});
    }
};

void BM_FixedStep60Capsules_Engine(benchmark::State& state) {
    tp::registerPhysics();
    auto prefs = tp::PreferenceStore::inMemory();
    tp::Engine engine(prefs, nullptr);
    tp::installPhysics(engine);
    tp::GameObject& ground = engine.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    auto& groundBox = ground.addComponent<tp::BoxCollider>();
    groundBox.size = {200, 1, 200};
    groundBox.material.friction = 0;
    for (int i = 0; i < kBodies; ++i) {
        tp::GameObject& unit = engine.createObject("Unit");
        unit.transform().setPosition(startOf(i));
        auto& body = unit.addComponent<tp::Rigidbody>();
        body.constraints = tp::kFreezeRotation;
        auto& capsule = unit.addComponent<tp::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 2;
        capsule.material.friction = 0;
        unit.addComponent<Mover>().velocity = velocityOf(i);
    }
    for (int i = 0; i < 50; ++i) // settle
        engine.runFrame(0.02f);
    for (auto _ : state)
        engine.runFrame(0.02f); // exactly one fixed step
}
BENCHMARK(BM_FixedStep60Capsules_Engine);

void BM_FixedStep60Capsules_BareBullet(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));

    // Bullet takes half extents, so this is the engine's 200 by 1 by 200 box.
    btBoxShape groundShape(btVector3(100, 0.5f, 100));
    btCollisionObject ground;
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    ground.setFriction(0);
    world.addCollisionObject(&ground);

    // Bullet's capsule height excludes the two round caps: 2 - 2 * 0.4 leaves a 1.2 middle and a
    // total height of 2.
    btCapsuleShape capsule(0.4f, 2 - 0.8f);
    btVector3 inertia;
    capsule.calculateLocalInertia(1, inertia);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < kBodies; ++i) {
        const tp::Vec3 p = startOf(i);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &capsule, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z});
        info.m_friction = 0;
        auto body = std::make_unique<btRigidBody>(info);
        body->setAngularFactor(btVector3(0, 0, 0));
        // A sleeping body would drop out of the simulation and make the step look cheaper.
        body->forceActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
    }
    auto step = [&] {
        for (int i = 0; i < kBodies; ++i) {
            const tp::Vec3 v = velocityOf(i);
            btRigidBody& b = *bodies[static_cast<size_t>(i)];
            b.setLinearVelocity(btVector3(v.x, b.getLinearVelocity().y(), v.z));
        }
        // With zero substeps Bullet advances once by the given time, without accumulating or
        // interpolating.
        world.stepSimulation(0.02f, 0, 0.02f);
    };
    for (int i = 0; i < 50; ++i)
        step();
    for (auto _ : state)
        step();
    // The bodies and the ground are destroyed before the world, which must not still refer to them
    // by then.
    for (auto& body : bodies)
        world.removeRigidBody(body.get());
    world.removeCollisionObject(&ground);
}
BENCHMARK(BM_FixedStep60Capsules_BareBullet);

} // namespace
