// Physics queries under test: nearest and all hits, masks, triggers, fresh colliders and spheres.
#include "physics_fixture.h"

#include <functional>
#include <vector>

namespace tp::physics_tests {
namespace {

using RaycastTest = PhysicsTest;

// Each box is a unit cube unless told otherwise, so its near face lies half a unit before its
// center: Far at z 6 is met at 5.5, and Middle at z 4 is met at 3.5.
TEST_F(RaycastTest, NearestHitSkipsDisabledAndMaskedColliders) {
    // Three boxes stacked along the ray: near (disabled), middle (ignored layer), far.
    GameObject& nearBox = object("Near", {0, 0, 2});
    // Enabled, its face at z 1.5 would come before both other boxes for a mask that includes its
    // layer.
    box(nearBox).setEnabled(false);
    GameObject& middle = object("Middle", {0, 0, 4});
    middle.setLayer(LayerTable::kIgnoreRaycast);
    box(middle);
    GameObject& farBox = object("Far", {0, 0, 6});
    // This number has to match the 1u << 8 mask in the table below.
    farBox.setLayer(8);
    box(farBox);
    step();

    // A null expected name means the ray must miss, and distance is then unused. Otherwise
    // distance also serves as the z of the hit point, because the ray starts at the origin and
    // runs along +z.
    struct Case {
        const char* name;
        LayerMask mask;
        const char* expected;
        float distance;
    };
    const std::vector<Case> cases = {
        {"default mask skips Ignore Raycast", PhysicsSystem::kDefaultRaycastLayers, "Far", 5.5f},
        {"all layers", PhysicsSystem::kAllLayers, "Middle", 3.5f},
        {"only layer 8", LayerMask{1u << 8}, "Far", 5.5f},
        {"only layer 0", LayerMask{1u}, nullptr, 0},
    };
    for (const auto& c : cases) {
        auto hit = Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit) << c.name;
            continue;
        }
        // The assertion ends the test on a miss, since the lines below dereference the hit.
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->gameObject().name(), c.expected) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.name;
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f) << c.name;
        EXPECT_NEAR(hit->normal.z, -1, 1e-3f) << c.name;
    }
    // Far's face is at 5.5, beyond the limit of 5, and Middle at 3.5 does not count because the
    // default mask leaves its layer out.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 5.0f)); // too short to reach Far
}

// A collider that goes inactive leaves the queries at once, before its onDisable at the end of
// the frame; the world looks its colliders over for one only after something could have gone.
TEST_F(RaycastTest, AColliderGoneInactiveLeavesQueriesAtOnce) {
    // The action gets the engine, the parent and the near collider, so a case can cut at the
    // component, at its object or at an ancestor.
    struct Case {
        const char* name;
        std::function<void(Engine&, GameObject& holder, Collider&)> goInactive;
    };
    const std::vector<Case> cases = {
        {"collider destroyed", [](Engine& e, GameObject&, Collider& c) { e.destroy(&c); }},
        {"object destroyed",
         [](Engine& e, GameObject&, Collider& c) { e.destroy(&c.gameObject()); }},
        {"root destroyed", [](Engine& e, GameObject& holder, Collider&) { e.destroy(&holder); }},
        {"collider disabled", [](Engine&, GameObject&, Collider& c) { c.setEnabled(false); }},
        {"parent deactivated",
         [](Engine&, GameObject& holder, Collider&) { holder.setActive(false); }},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own column, 10 units along, so boxes left over from earlier cases
        // stay off this ray.
        x += 10;
        GameObject& holder = object("Holder", {x, 0, 0});
        Collider& nearBox = box(object("Near", {x, 0, 2}, &holder));
        // Far has no parent, so it outlives even the cases that remove the holder, and the ray has
        // something to reach behind Near.
        box(object("Far", {x, 0, 6}));
        step(2);
        // Sampled after two steps, so work caused by creating the objects is not counted. The
        // three idle steps that follow must leave the counter alone.
        const uint64_t checks = physics().activityChecks();
        step(3);
        EXPECT_EQ(physics().activityChecks(), checks) << "nothing went, yet it was looked for";

        c.goInactive(engine(), holder, nearBox);
        // No step runs between the change and the ray. From z -5 the ray would meet Near at z 1.5
        // before Far at 5.5 if Near still counted.
        const auto hit = Physics::raycast({x, 0, -5}, {0, 0, 1}, 100);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->gameObject().name(), "Far");
        // One change costs exactly one look over the colliders, made by the query.
        EXPECT_EQ(physics().activityChecks(), checks + 1);
        // Lets the removal finish before the next case reads its own starting count.
        step();
    }
}

// Queries sync dirty transforms: no step between the change and the ray.
TEST_F(RaycastTest, SeesCollidersCreatedMovedAndReparentedThisFrame) {
    GameObject& tile = object("Tile", {0, 0, 0});
    box(tile);
    // A lambda, so every call casts afresh against the scene as it stands then. The ray falls at x
    // 3, while the tile first covers only x -0.5 to 0.5.
    auto down = [] { return Physics::raycast({3, 10, 0}, {0, -1, 0}, 100); };
    EXPECT_FALSE(down()); // created this frame, elsewhere

    tile.transform().setPosition({3, 0, 0});
    auto hit = down();
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-3f);

    GameObject& holder = object("Holder", {-10, 2, 0});
    tile.setParent(&holder, false); // keeps local (3, 0, 0): now at (-7, 2, 0)
    EXPECT_FALSE(down());
    // Shows that the tile moved to its new place instead of just dropping out of the queries.
    EXPECT_TRUE(Physics::raycast({-7, 10, 0}, {0, -1, 0}, 100));
    holder.transform().setPosition({0, 2, 0}); // a parent's move reaches the child
    hit = down();
    ASSERT_TRUE(hit);
    // Holder (0, 2, 0) plus local (3, 0, 0) puts the tile at (3, 2, 0), with its top at 2.5.
    EXPECT_NEAR(hit->point.y, 2.5f, 1e-3f);

    GameObject& fresh = object("Fresh", {3, 4, 0});
    sphere(fresh);
    hit = down();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().name(), "Fresh");
    // The sphere's top is 4 + 0.5 = 4.5, which is 5.5 below the ray's start at 10 and above the
    // tile.
    EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
}

TEST_F(RaycastTest, AllHitsSortedAndTriggersOptional) {
    for (int i = 0; i < 4; ++i) {
        // Created from far to near, at z 8, 6, 4 and 2, so hits returned in creation order would
        // fail the name check.
        GameObject& o = object("Box" + std::to_string(i), {0, 0, 8.0f - 2 * i});
        box(o).isTrigger = i == 1;
    }
    auto hits = Physics::raycastAll({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_EQ(hits.size(), 4u);
    std::vector<std::string> names;
    for (const auto& h : hits)
        names.push_back(h.gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Box3", "Box2", "Box1", "Box0"}));
    EXPECT_LT(hits[0].distance, hits[1].distance);

    hits = Physics::raycastAll({0, 0, 0}, {0, 0, 1}, 100, PhysicsSystem::kAllLayers, false);
    EXPECT_EQ(hits.size(), 3u);
    // Starting at z 7 and looking back, Box0 lies behind the ray, and Box1's face at 6.5 would
    // come first if triggers counted.
    auto nearest = Physics::raycast({0, 0, 7}, {0, 0, -1}, 100, PhysicsSystem::kAllLayers, false);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->gameObject().name(), "Box2"); // Box1 is a trigger
}

TEST_F(RaycastTest, HitsNameTheChildColliderOfABody) {
    GameObject& unit = object("Unit", {0, 0, 0});
    // Without gravity the body does not sink during the step, and its children stay at the heights
    // the rays use.
    body(unit).useGravity = false;
    GameObject& head = engine().createObject("Head", &unit);
    head.transform().setLocalPosition({0, 2, 0});
    sphere(head, 0.25f);
    GameObject& torso = engine().createObject("Torso", &unit);
    torso.transform().setLocalPosition({0, 1, 0});
    // Torso covers heights 0.5 to 1.5 and Head 1.75 to 2.25, so the rays at 2 and 1 can each meet
    // only one of them.
    box(torso, {0.5f, 1, 0.5f});
    step();
    auto hit = Physics::raycast({0, 2, -5}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().name(), "Head");
    // The hit object is the child, but the body comes from the parent that carries it.
    EXPECT_EQ(hit->rigidbody(), unit.getComponent<Rigidbody>());
    hit = Physics::raycast({0, 1, -5}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().name(), "Torso");
    EXPECT_NEAR(hit->distance, 4.75f, 1e-3f);
}

TEST_F(RaycastTest, OverlapSphereFindsTouchingColliders) {
    object("A", {0, 0, 0}).addComponent<SphereCollider>();
    object("B", {1.2f, 0, 0}).addComponent<SphereCollider>().isTrigger = true;
    object("C", {5, 0, 0}).addComponent<SphereCollider>();
    // The query center is 0.6 from both A and B and 4.4 from C, so a reach of 0.3 touches only the
    // first two.
    auto found = Physics::overlapSphere({0.6f, 0, 0}, 0.3f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->gameObject().name(), "A");
    EXPECT_EQ(found[1]->gameObject().name(), "B");
    EXPECT_EQ(Physics::overlapSphere({0.6f, 0, 0}, 0.3f, PhysicsSystem::kAllLayers, false).size(),
              1u);
}

} // namespace
} // namespace tp::physics_tests
