// Bodies' motion under test: velocities, gravity and forces, frozen axes, teleports, determinism.
#include "physics_fixture.h"

#include <platform/maths/rotation.h>

#include <cstring>
#include <functional>
#include <vector>

namespace tp::physics_tests {
namespace {

using MotionTest = PhysicsTest;

// Sets its body's horizontal velocity every fixed step, as unit movement does.
class Walker : public Component {
public:
    Vec3 velocity{0, 0, 0};
    void fixedUpdate() override {
        auto* b = gameObject().getComponent<Rigidbody>();
        b->setVelocity({velocity.x, b->velocity().y, velocity.z});
    }
};

TEST_F(MotionTest, VelocitySetEachStepCoversExactlyVTimesTWithoutFriction) {
    ground(0);
    GameObject& unit = object("Unit", {0, 1, 0});
    auto& b = body(unit);
    b.constraints = kFreezeRotation;
    auto& capsule = unit.addComponent<CapsuleCollider>();
    capsule.material.friction = 0;
    capsule.center = {0, 0, 0};
    step(25); // settle on the ground
    const Vec3 start = unit.transform().position();
    auto& walker = unit.addComponent<Walker>();
    walker.velocity = {1.5f, 0, -0.75f};
    step(1); // the walker starts at the start of this frame
    const Vec3 from = unit.transform().position();
    step(100);
    const Vec3 moved = unit.transform().position() - from;
    EXPECT_NEAR(moved.x, 1.5f * 2.0f, 1e-3f);
    EXPECT_NEAR(moved.z, -0.75f * 2.0f, 1e-3f);
    EXPECT_NEAR(unit.transform().position().y, start.y, 1e-3f);
}

// Destroyed objects keep their memory to the end of the frame, so game code may still push the
// body it just destroyed; a collider added the same frame makes that push sync the world first.
TEST_F(MotionTest, PushingTheBodyOfAJustDestroyedObjectIsHarmless) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody&)> push;
    };
    const std::vector<Case> cases = {
        {"setVelocity",
         [](Rigidbody& b) {
             b.setVelocity({1, 0, 0});
         }},
        {"setAngularVelocity",
         [](Rigidbody& b) {
             b.setAngularVelocity({0, 1, 0});
         }},
        {"addForce",
         [](Rigidbody& b) {
             b.addForce({0, 10, 0}, ForceMode::Impulse);
         }},
        {"addTorque",
         [](Rigidbody& b) {
             b.addTorque({0, 10, 0}, ForceMode::Impulse);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& mover = object("Mover", {0, 5, 0});
        sphere(mover);
        Rigidbody& b = body(mover);
        step();
        box(object("Spawned", {10, 0, 0}));
        engine().destroy(&mover);
        c.push(b);
        step();
        EXPECT_EQ(physics().bodyCount(), 0u);
    }
}

TEST_F(MotionTest, GravityAndForceModes) {
    struct Case {
        ForceMode mode;
        Vec3 push;
        Vec3 velocityAfterOneStep;
    };
    // mass 2, one step of 0.02 s
    const std::vector<Case> cases = {
        {ForceMode::Force, {10, 0, 0}, {10 / 2.0f * 0.02f, 0, 0}},
        {ForceMode::Acceleration, {10, 0, 0}, {10 * 0.02f, 0, 0}},
        {ForceMode::Impulse, {10, 0, 0}, {5, 0, 0}},
        {ForceMode::VelocityChange, {10, 0, 0}, {10, 0, 0}},
    };
    for (const auto& c : cases) {
        GameObject& o = object("Body", {0, 100, 0});
        auto& b = body(o);
        b.mass = 2;
        b.useGravity = false;
        sphere(o);
        b.addForce(c.push, c.mode);
        step();
        const Vec3 v = b.velocity();
        EXPECT_NEAR(v.x, c.velocityAfterOneStep.x, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(v.y, 0, 1e-6f);
        engine().destroy(&o);
    }
    GameObject& falling = object("Falling", {0, 100, 0});
    auto& b = body(falling);
    sphere(falling);
    step(50);
    EXPECT_NEAR(b.velocity().y, -9.81f, 1e-3f);
    b.isKinematic = true; // stops at once and stays
    step();
    const float y = falling.transform().position().y;
    step(10);
    EXPECT_FLOAT_EQ(falling.transform().position().y, y);
}

TEST_F(MotionTest, ConstraintsFreezeAxes) {
    struct Case {
        const char* name;
        int32_t constraints;
        bool movesX, movesY, movesZ, turns;
    };
    const std::vector<Case> cases = {
        {"none", kConstraintsNone, true, true, true, true},
        {"position x and z, all rotation", kFreezePositionXZAndRotation, false, true, false, false},
        {"all", kFreezeAll, false, false, false, false},
        {"rotation only", kFreezeRotation, true, true, true, false},
    };
    for (const auto& c : cases) {
        GameObject& o = object(c.name, {0, 50, 0});
        auto& b = body(o);
        b.constraints = c.constraints;
        box(o);
        b.setVelocity({1, 1, 1});
        b.addTorque({0, 5, 0}, ForceMode::Impulse);
        step(10);
        const Vec3 p = o.transform().position();
        EXPECT_EQ(p.x != 0, c.movesX) << c.name;
        EXPECT_EQ(p.y != 50, c.movesY) << c.name;
        EXPECT_EQ(p.z != 0, c.movesZ) << c.name;
        const Quat q = o.transform().rotation();
        EXPECT_EQ(std::abs(q.w) < 0.99999f, c.turns) << c.name;
        engine().destroy(&o);
    }
}

// A tween or code writes the transform; the body is there at the next step.
TEST_F(MotionTest, SettingTheTransformTeleportsTheBody) {
    GameObject& parent = object("Parent", {5, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    GameObject& o = engine().createObject("Crate", &parent);
    o.transform().setLocalPosition({0, 10, 0});
    auto& b = body(o);
    b.useGravity = false;
    box(o);
    b.setVelocity({1, 0, 0});
    step();
    // Written back as a world pose under the turned parent.
    EXPECT_NEAR(o.transform().position().x, 5.02f, 1e-4f);
    EXPECT_NEAR(o.transform().position().y, 10, 1e-4f);

    o.transform().setPosition({-3, 2, 1});
    step();
    EXPECT_NEAR(b.position().x, -3 + 0.02f, 1e-4f);
    EXPECT_NEAR(o.transform().position().y, 2, 1e-4f);
    EXPECT_NEAR(b.velocity().x, 1, 1e-5f); // a teleport keeps the velocity

    parent.transform().setPosition({100, 0, 0}); // a parent's move carries the body too
    step();
    EXPECT_NEAR(o.transform().position().x, 100 - 3 + 0.04f - 5, 1e-3f);
}

// The world learns of a move by a mark the write leaves, not by looking: a body or collider
// nobody moved takes no pose, one whose parent moved does, and a part follows a move between
// it and its body.
TEST_F(MotionTest, OnlyWhatMovedTakesItsPose) {
    GameObject& wall = object("Wall", {0, 0, 10});
    box(wall);
    GameObject& rig = object("Rig", {-5, 0, 0});
    GameObject& lift = object("Lift", {0, 1, 0}, &rig);
    body(lift, true);
    box(lift);
    GameObject& cart = object("Cart", {5, 0, 0});
    body(cart).useGravity = false;
    sphere(cart);
    GameObject& bumper = object("Bumper", {5, 0, 1}, &cart);
    box(bumper, {0.5f, 0.5f, 0.5f});
    step(2);

    const uint64_t still = physics().posesTaken();
    step(5);
    EXPECT_EQ(physics().posesTaken(), still);

    rig.transform().setPosition({-5, 3, 0});
    step();
    EXPECT_GT(physics().posesTaken(), still);
    EXPECT_NEAR(lift.getComponent<Rigidbody>()->position().y, 4, 1e-5f);

    bumper.transform().setLocalPosition({0, 0, 3});
    const auto hit = Physics::raycast({5, 10, 3}, {0, -1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().name(), "Bumper");
}

std::vector<Vec3> runPile() {
    auto prefs = PreferenceStore::inMemory();
    Engine engine(prefs, nullptr);
    installPhysics(engine);
    GameObject& g = engine.createObject("Ground");
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<BoxCollider>().size = {20, 1, 20};
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 24; ++i) {
        GameObject& o = engine.createObject("Body");
        o.transform().setPosition({(i % 4) * 0.3f, 1.0f + i * 0.7f, (i % 3) * 0.25f});
        o.transform().setEulerAngles({i * 7.0f, i * 13.0f, 0});
        o.addComponent<Rigidbody>();
        if (i % 2)
            o.addComponent<BoxCollider>().size = {0.6f, 0.6f, 0.6f};
        else
            o.addComponent<CapsuleCollider>().radius = 0.3f;
        bodies.push_back(&o);
    }
    for (int f = 0; f < 200; ++f)
        engine.runFrame(1.0f / 60);
    std::vector<Vec3> positions;
    for (GameObject* o : bodies)
        positions.push_back(o->transform().position());
    return positions;
}

TEST(PhysicsDeterminism, TheSameSceneTwiceGivesIdenticalPositions) {
    registerPhysics();
    const auto first = runPile();
    const auto second = runPile();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(Vec3)), 0);
    // The pile did move and settle somewhere.
    EXPECT_LT(first.back().y, 1.0f + 23 * 0.7f - 1);
}

} // namespace
} // namespace tp::physics_tests
