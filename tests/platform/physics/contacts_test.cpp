// Trigger and collision reports under test: enter, stay and exit, destroys inside them, layers.
#include "physics_fixture.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace tp::physics_tests {
namespace {

using ContactsTest = PhysicsTest;

// A kinematic trigger moved by code: enter on the first step of overlap, stay on every step of
// it (the first included), exit on the first step after.
TEST_F(ContactsTest, TriggerStaysEveryStepOfOverlapAndExitsAfter) {
    GameObject& wall = object("Wall", {0, 0, 0});
    box(wall);
    GameObject& probe = object("Probe", {-5, 0, 0});
    body(probe, true);
    sphere(probe, 0.25f).isTrigger = true;
    auto& log = probe.addComponent<ContactLog>();
    auto& wallLog = wall.addComponent<ContactLog>();

    // Step k sees the position set before it.
    const std::vector<float> xs = {-5, -0.5f, 0, 0.5f, 5, 5};
    for (float x : xs) {
        probe.transform().setPosition({x, 0, 0});
        step();
    }
    EXPECT_EQ(log.steps("triggerEnter"), (std::vector<int64_t>{2}));
    EXPECT_EQ(log.steps("triggerStay"), (std::vector<int64_t>{2, 3, 4}));
    EXPECT_EQ(log.steps("triggerExit"), (std::vector<int64_t>{5}));
    EXPECT_EQ(wallLog.steps("triggerStay"), (std::vector<int64_t>{2, 3, 4}));
    EXPECT_EQ(log.entries.front().other, "Wall");
}

struct TriggerPairCase {
    const char* name;
    bool triggerHasBody;
    bool triggerKinematic;
    int32_t otherKind; // 0 static, 1 kinematic, 2 dynamic
};

class TriggerPairs : public PhysicsTest, public ::testing::WithParamInterface<TriggerPairCase> {};

TEST_P(TriggerPairs, TriggerOnABodyReportsAgainstEveryKindOfCollider) {
    const TriggerPairCase& c = GetParam();
    physics().setGravity({0, 0, 0});
    GameObject& trigger = object("Trigger", {0, 0, 0});
    if (c.triggerHasBody)
        body(trigger, c.triggerKinematic);
    box(trigger, {2, 2, 2}).isTrigger = true;
    auto& log = trigger.addComponent<ContactLog>();
    GameObject& other = object("Other", {0.5f, 0, 0});
    if (c.otherKind > 0)
        body(other, c.otherKind == 1);
    sphere(other);
    step(3);
    EXPECT_EQ(log.count("triggerEnter"), 1) << c.name;
    EXPECT_EQ(log.count("triggerStay"), 3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, TriggerPairs,
                         ::testing::Values(TriggerPairCase{"kinematic vs static", true, true, 0},
                                           TriggerPairCase{"kinematic vs kinematic", true, true, 1},
                                           TriggerPairCase{"kinematic vs dynamic", true, true, 2},
                                           TriggerPairCase{"dynamic vs static", true, false, 0},
                                           TriggerPairCase{"dynamic vs kinematic", true, false, 1},
                                           TriggerPairCase{"dynamic vs dynamic", true, false, 2},
                                           TriggerPairCase{"static vs dynamic", false, false, 2}),
                         [](const auto& p) {
                             std::string name = p.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(ContactsTest, BodyLandingOnAStaticBoxEntersStaysAndExits) {
    GameObject& g = ground();
    g.setTag("Floor");
    g.setLayer(6);
    auto& groundLog = g.addComponent<ContactLog>();
    GameObject& ball = object("Ball", {0, 1, 0});
    body(ball);
    sphere(ball);
    auto& log = ball.addComponent<ContactLog>();
    Collider* otherSeen = nullptr;
    log.action = [&](ContactLog&, const std::string& what, Collider& other) {
        if (what == "collisionEnter")
            otherSeen = &other;
    };

    step(60);
    ASSERT_EQ(log.count("collisionEnter"), 1);
    const int64_t landed = log.steps("collisionEnter").front();
    EXPECT_GT(landed, 5); // it fell for a while first
    // Stay on every step from the landing on: it rests.
    const auto stays = log.steps("collisionStay");
    ASSERT_EQ(stays.size(), static_cast<size_t>(60 - landed + 1));
    EXPECT_EQ(stays.front(), landed);
    EXPECT_EQ(stays.back(), 60);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    ASSERT_NE(otherSeen, nullptr);
    EXPECT_EQ(otherSeen->gameObject().name(), "Ground");
    EXPECT_EQ(otherSeen->gameObject().tag(), "Floor");
    EXPECT_EQ(otherSeen->gameObject().layer(), 6);
    EXPECT_EQ(otherSeen->kind(), ColliderKind::Box);
    // Normals point from the other side toward the listener's.
    EXPECT_GT(log.entries.front().points, 0u);
    EXPECT_NEAR(log.entries.front().normal.y, 1, 1e-3f);
    ASSERT_EQ(groundLog.count("collisionEnter"), 1);
    EXPECT_NEAR(groundLog.entries.front().normal.y, -1, 1e-3f);
    EXPECT_EQ(groundLog.entries.front().other, "Ball");

    ball.transform().setPosition({0, 5, 0}); // teleport away
    step(2);
    EXPECT_EQ(log.steps("collisionExit"), (std::vector<int64_t>{61}));
    EXPECT_EQ(groundLog.count("collisionExit"), 1);
}

TEST_F(ContactsTest, ReportsReachTheBodyObjectForAChildCollider) {
    ground();
    GameObject& unit = object("Unit", {0, 0.6f, 0});
    body(unit);
    auto& unitLog = unit.addComponent<ContactLog>();
    GameObject& foot = engine().createObject("Foot", &unit);
    foot.transform().setLocalPosition({0, -0.3f, 0});
    sphere(foot, 0.3f);
    auto& footLog = foot.addComponent<ContactLog>();
    step(20);
    EXPECT_EQ(unitLog.count("collisionEnter"), 1);
    EXPECT_EQ(footLog.count("collisionEnter"), 1);
    EXPECT_NEAR(unit.transform().position().y, 0.6f, 0.02f); // the child's sphere holds it up
}

// Reports of a step come pair by pair in the order the colliders were added, whatever order the
// broadphase found them in, also for two parts of one body that share a manifold.
TEST_F(ContactsTest, ReportsOfAStepComeInTheOrderTheCollidersWereAdded) {
    const std::vector<std::pair<std::string, Vec3>> boxes = {
        {"East", {1.5f, 0, 0}},  {"Low", {0, -1.5f, 0}}, {"West", {-1.5f, 0, 0}},
        {"North", {0, 0, 1.5f}}, {"High", {0, 1.5f, 0}}, {"South", {0, 0, -1.5f}}};
    std::vector<std::string> added;
    // Added first, it comes in a step late, so Bullet finds its pairs last.
    GameObject& pair = object("Pair", {5, 0, 5});
    body(pair, true);
    for (const char* name : {"PairLeft", "PairRight"}) {
        GameObject& part = engine().createObject(name, &pair);
        part.transform().setLocalPosition({name[4] == 'L' ? -0.6f : 0.6f, 0, 0});
        box(part, {0.5f, 0.5f, 0.5f});
        added.push_back(name);
    }
    for (const auto& [name, at] : boxes) {
        box(object(name, at), {0.5f, 0.5f, 0.5f});
        added.push_back(name);
    }
    GameObject& probe = object("Probe", {0, 0, 0});
    body(probe, true);
    sphere(probe, 2.5f).isTrigger = true;
    auto& log = probe.addComponent<ContactLog>();
    step();
    pair.transform().setPosition({0, 0, 0.3f});
    step();

    std::vector<std::string> heard;
    for (const auto& e : log.entries)
        if (e.what == "triggerStay" && e.step == 2)
            heard.push_back(e.other);
    EXPECT_EQ(heard, added);
}

// Who listens is worked out again after any component is added, also from inside a callback, so
// a listener added mid-contact hears the next report.
TEST_F(ContactsTest, AListenerAddedMidContactHearsTheNextReport) {
    ground();
    GameObject& first = object("First", {-2, 0.5f, 0});
    body(first);
    sphere(first);
    GameObject& second = object("Second", {2, 0.6f, 0});
    body(second);
    GameObject& foot = engine().createObject("Foot", &second);
    foot.transform().setLocalPosition({0, -0.3f, 0});
    sphere(foot, 0.3f);
    step(20); // both at rest on the ground

    auto& firstLog = first.addComponent<ContactLog>();
    ContactLog* footLog = nullptr;
    firstLog.action = [&](ContactLog&, const std::string& what, Collider&) {
        if (what == "collisionStay" && !footLog)
            footLog = &foot.addComponent<ContactLog>(); // the foot's report comes later this step
    };
    auto& bodyLog = second.addComponent<ContactLog>();
    step();
    EXPECT_EQ(firstLog.count("collisionStay"), 1);
    EXPECT_EQ(bodyLog.count("collisionStay"), 1);
    ASSERT_NE(footLog, nullptr);
    EXPECT_EQ(footLog->steps("collisionStay"), firstLog.steps("collisionStay"));
    EXPECT_EQ(footLog->count("collisionEnter"), 0);
}

// Who listens is kept per collider between reports, through listeners added on other objects; one
// added to either object the collider reports to is heard from the next step.
TEST_F(ContactsTest, AListenerAddedLaterToEitherObjectOfAChildColliderIsHeard) {
    ground();
    auto unitWithFoot = [&](const char* name, float x) -> GameObject& {
        GameObject& unit = object(name, {x, 0.6f, 0});
        body(unit);
        GameObject& foot = engine().createObject(std::string(name) + "Foot", &unit);
        foot.transform().setLocalPosition({0, -0.3f, 0});
        sphere(foot, 0.3f);
        return unit;
    };
    GameObject& heardOnFoot = unitWithFoot("A", -3);
    GameObject& heardOnBody = unitWithFoot("B", 3);
    step(20); // at rest, their reports already delivered to nobody
    object("Elsewhere", {50, 0, 0}).addComponent<ContactLog>();
    step();
    auto& footLog = heardOnFoot.child(0)->addComponent<ContactLog>();
    auto& bodyLog = heardOnBody.addComponent<ContactLog>();
    step();
    EXPECT_EQ(footLog.count("collisionStay"), 1);
    EXPECT_EQ(bodyLog.count("collisionStay"), 1);
}

TEST_F(ContactsTest, DisabledColliderGivesNoContactsAndMayBeEnabledAgain) {
    GameObject& g = ground();
    auto& groundBox = *g.getComponent<BoxCollider>();
    groundBox.setEnabled(false);
    GameObject& ball = object("Ball", {0, 0.45f, 0});
    body(ball);
    sphere(ball);
    auto& log = ball.addComponent<ContactLog>();
    step(30);
    EXPECT_EQ(log.entries.size(), 0u);
    EXPECT_LT(ball.transform().position().y, -0.5f); // fell through

    ball.transform().setPosition({0, 0.5f, 0});
    groundBox.setEnabled(true);
    step(2);
    EXPECT_EQ(log.count("collisionEnter"), 1);
}

struct MidContactCase {
    const char* name;
    std::function<void(ContactLog& self, Collider& other)> act;
};

class DestroyDuringContact : public PhysicsTest,
                             public ::testing::WithParamInterface<MidContactCase> {};

// Callbacks run after the step from buffered reports, so they may change the world freely.
TEST_P(DestroyDuringContact, CallbacksMayDestroyDisableAndAdd) {
    const MidContactCase& c = GetParam();
    ground();
    std::vector<ContactLog*> logs;
    for (int i = 0; i < 3; ++i) {
        GameObject& ball = object("Ball" + std::to_string(i), {i * 0.9f, 0.5f, 0});
        body(ball);
        sphere(ball);
        auto& log = ball.addComponent<ContactLog>();
        log.action = [&c](ContactLog& self, const std::string& what, Collider& other) {
            if (what == "collisionEnter")
                c.act(self, other);
        };
        logs.push_back(&log);
    }
    step(30);
    // The world holds exactly the colliders still enabled.
    size_t live = 0;
    for (GameObject* root : engine().roots())
        for (Collider* collider : root->getComponents<Collider>())
            live += collider->isActiveAndEnabled() ? 1 : 0;
    EXPECT_EQ(physics().colliderCount(), live) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Actions, DestroyDuringContact,
    ::testing::Values(MidContactCase{"destroy_other",
                                     [](ContactLog& self, Collider& other) {
                                         self.engine().destroy(&other.gameObject());
                                     }},
                      MidContactCase{"destroy_self",
                                     [](ContactLog& self, Collider&) {
                                         self.engine().destroy(&self.gameObject());
                                     }},
                      MidContactCase{"disable_other_collider",
                                     [](ContactLog&, Collider& other) { other.setEnabled(false); }},
                      MidContactCase{
                          "destroy_other_collider_only",
                          [](ContactLog& self, Collider& other) { self.engine().destroy(&other); }},
                      MidContactCase{"add_a_collider",
                                     [](ContactLog& self, Collider&) {
                                         GameObject& extra = self.engine().createObject("Extra");
                                         extra.transform().setPosition(self.transform().position());
                                         extra.addComponent<SphereCollider>().isTrigger = true;
                                     }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ContactsTest, DestroyedObjectIsGoneAtOnceWithoutAnExit) {
    ground();
    GameObject& ball = object("Ball", {0, 0.5f, 0});
    body(ball);
    sphere(ball);
    GameObject& watcher = object("Watcher", {0, 0.5f, 0});
    body(watcher, true);
    sphere(watcher, 0.6f).isTrigger = true;
    auto& log = watcher.addComponent<ContactLog>();
    step(2);
    ASSERT_EQ(log.count("triggerEnter"), 2); // the ball and the ground
    engine().destroy(&ball);
    step(2);
    EXPECT_EQ(log.count("triggerExit"), 0);
    for (const auto& entry : log.entries) {
        if (entry.step > 2) {
            EXPECT_EQ(entry.other, "Ground");
        }
    }
}

// A kinematic body moved by code each frame pushes a dynamic one and reports the contact.
TEST_F(ContactsTest, KinematicBodyFollowsItsTransformAndPushes) {
    ground(0);
    GameObject& pusher = object("Pusher", {-2, 0.5f, 0});
    body(pusher, true);
    box(pusher, {1, 1, 1}, 0);
    GameObject& ball = object("Ball", {0, 0.5f, 0});
    body(ball);
    sphere(ball, 0.5f, 0);
    auto& log = ball.addComponent<ContactLog>();
    for (int i = 1; i <= 60; ++i) {
        pusher.transform().setPosition({-2 + i * 0.05f, 0.5f, 0});
        step();
        // A kinematic body is where its transform puts it after the step.
        EXPECT_FLOAT_EQ(pusher.transform().position().x, -2 + i * 0.05f);
    }
    bool hitPusher = false;
    for (const auto& entry : log.entries)
        hitPusher |= entry.what == "collisionEnter" && entry.other == "Pusher";
    EXPECT_TRUE(hitPusher);
    EXPECT_GT(ball.transform().position().x, 1.0f); // pushed ahead of the pusher at x = 1
    EXPECT_GT(ball.getComponent<Rigidbody>()->velocity().x, 0.5f);
}

// A body-less collider moved by code (the swinging stack) meets a dynamic body.
TEST_F(ContactsTest, StaticColliderMovedByCodeMakesContact) {
    ground(0);
    GameObject& swing = object("Swing", {-3, 0.5f, 0});
    box(swing, {1, 1, 1}, 0);
    auto& swingLog = swing.addComponent<ContactLog>();
    GameObject& ball = object("Ball", {0, 0.5f, 0});
    body(ball);
    sphere(ball, 0.5f, 0);
    auto& log = ball.addComponent<ContactLog>();
    for (int i = 1; i <= 50; ++i) {
        swing.transform().setPosition({-3 + i * 0.05f, 0.5f, 0});
        step();
    }
    bool hitSwing = false;
    for (const auto& entry : log.entries)
        hitSwing |= entry.what == "collisionEnter" && entry.other == "Swing";
    EXPECT_TRUE(hitSwing);
    EXPECT_GE(swingLog.count("collisionEnter"), 1);
    EXPECT_GT(ball.transform().position().x, -0.5f + 0.5f);
}

TEST_F(ContactsTest, LayerMatrixIgnoresAPairAndFollowsALayerChange) {
    LayerSource source;
    source.table.setCollides(8, 9, false);
    startEngine(&source);
    GameObject& g = ground();
    g.setLayer(9);
    GameObject& ghost = object("Ghost", {0, 0.5f, 0});
    ghost.setLayer(8);
    body(ghost);
    sphere(ghost);
    GameObject& ball = object("Ball", {3, 0.5f, 0});
    body(ball);
    sphere(ball);
    auto& ballLog = ball.addComponent<ContactLog>();
    step(40);
    EXPECT_LT(ghost.transform().position().y, -0.5f);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);

    ball.setLayer(8); // now ignored by the ground too
    step(40);
    EXPECT_LT(ball.transform().position().y, -0.5f);
    EXPECT_EQ(ballLog.count("collisionExit"), 1);
}

// Bullet keeps the manifolds of touching pairs in a pool of a fixed size; pairs past it are
// allocated on their own and must report like the rest.
TEST_F(ContactsTest, PairsPastTheContactPoolReportLikeTheRest) {
    constexpr int32_t kSide = 36; // 1296 pairs, past the pool of 1024
    std::vector<ContactLog*> logs;
    for (int32_t i = 0; i < kSide * kSide; ++i) {
        const Vec3 at{static_cast<float>(i % kSide) * 3, 0, static_cast<float>(i / kSide) * 3};
        box(object("Pad", at));
        GameObject& probe = object("Probe", at + Vec3(0, 0.5f, 0));
        body(probe, true);
        sphere(probe, 0.25f).isTrigger = true;
        logs.push_back(&probe.addComponent<ContactLog>());
    }
    step(2);
    ASSERT_GT(physics().bulletWorld().getDispatcher()->getNumManifolds(), 1024);
    for (const ContactLog* log : logs) {
        ASSERT_EQ(log->count("triggerEnter"), 1);
        ASSERT_EQ(log->count("triggerStay"), 2);
    }
}

} // namespace
} // namespace tp::physics_tests
