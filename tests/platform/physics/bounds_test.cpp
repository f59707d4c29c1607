// Collider bounds under test: exact at creation, following their parents, and broken sizes.
#include "physics_fixture.h"

#include <platform/content/content_error.h>
#include <platform/content/object_builder.h>
#include <platform/maths/rotation.h>

#include <cmath>
#include <limits>

namespace tp::physics_tests {
namespace {

// Checks each axis on its own and without stopping, so a failure shows every wrong component. The
// tolerance is absolute: floats near 9999 are about 0.00098 apart, so 1e-3 leaves barely one
// rounding step at the far position used below.
void expectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// One row of the table: the transform is applied first, then make adds the collider and sets its
// fields. The expected center and extents are in world space, and extents are half sizes along the
// world axes.
struct BoundsCase {
    std::string name;
    std::function<Collider&(GameObject&)> make;
    Vec3 position;
    Vec3 euler;
    Vec3 scale;
    ColliderKind kind;
    Vec3 center;
    Vec3 extents;
};

using BoundsTest = PhysicsTest;

// Bounds come from the transform at once: no frame, no step.
TEST_F(BoundsTest, BoundsAreExactRightAfterCreation) {
    // Far from the origin, so bounds that ignored the object's position would miss by thousands
    // instead of passing by chance.
    const Vec3 far{9999, 9999, 9999};
    // Sine and cosine of 45 degrees, about 0.7071, for the tipped cylinder.
    const float r2 = std::sqrt(0.5f);
    const std::vector<BoundsCase> cases = {
        {"box with centre",
         [](GameObject& o) -> Collider& {
             auto& c = o.addComponent<BoxCollider>();
             c.size = {2, 4, 6};
             c.center = {0, 1, 0};
             return c;
         },
         far,
         {0, 0, 0},
         {1, 1, 1},
         ColliderKind::Box,
         far + Vec3(0, 1, 0),
         {1, 2, 3}},
        {"box turned 90 about y and scaled",
         [](GameObject& o) -> Collider& {
             auto& c = o.addComponent<BoxCollider>();
             // Scale applies before the turn: {2, 4, 6} becomes {4, 4, 6}, half of that is {2, 2,
             // 3}, and 90 degrees about y swaps x and z to give {3, 2, 2}.
             c.size = {2, 4, 6};
             return c;
         },
         {1, 2, 3},
         {0, 90, 0},
         {2, 1, 1},
         ColliderKind::Box,
         {1, 2, 3},
         {3, 2, 2}},
        {"sphere takes the largest scale",
         [](GameObject& o) -> Collider& {
             auto& c = o.addComponent<SphereCollider>();
             // A sphere stays round under uneven scale: radius 1 times the largest of 1, 3 and 2
             // gives 3 on every axis. The centre offset still follows its own axis, so x scale 1
             // keeps it at 1.
             c.radius = 1;
             c.center = {1, 0, 0};
             return c;
         },
         far,
         {0, 0, 0},
         {1, 3, 2},
         ColliderKind::Sphere,
         far + Vec3(1, 0, 0),
         {3, 3, 3}},
        {"capsule along z",
         [](GameObject& o) -> Collider& {
             auto& c = o.addComponent<CapsuleCollider>();
             c.radius = 0.5f;
             // Height counts the round ends, so the reach along the axis is 3 / 2 = 1.5 and not
             // 1.5 plus the radius.
             c.height = 3;
             c.direction = 2;
             return c;
         },
         far,
         {0, 0, 0},
         {1, 1, 1},
         ColliderKind::Capsule,
         far,
         {0.5f, 0.5f, 1.5f}},
        {"capsule shorter than its diameter is a sphere",
         [](GameObject& o) -> Collider& {
             auto& c = o.addComponent<CapsuleCollider>();
             c.radius = 1;
             // Half of this height is 0.5, less than the radius, so the radius decides and the
             // extent is 1 on every axis.
             c.height = 1;
             return c;
         },
         far,
         {0, 0, 0},
         {1, 1, 1},
         ColliderKind::Capsule,
         far,
         {1, 1, 1}},
        {"mesh box, non-uniform scale",
         [](GameObject& o) -> Collider& {
             auto& c = o.addComponent<MeshCollider>();
             c.mesh = "box";
             return c;
         },
         far,
         {0, 0, 0},
         {3, 0.5f, 2},
         ColliderKind::Mesh,
         far,
         {1.5f, 0.25f, 1}},
        {"mesh cylinder tipped 45 about z",
         [](GameObject& o) -> Collider& {
             auto& c = o.addComponent<MeshCollider>();
             // Half height 1 and radius 0.5. Tipped by 45 degrees, x and y each reach 1 * 0.7071 +
             // 0.5 * 0.7071, about 1.061, while z keeps the radius.
             c.mesh = "cylinder";
             return c;
         },
         {0, 0, 0},
         {0, 0, 45},
         {1, 1, 1},
         ColliderKind::Mesh,
         {0, 0, 0},
         {r2 + 0.5f * r2, r2 + 0.5f * r2, 0.5f}},
        {"mesh plane is flat",
         [](GameObject& o) -> Collider& {
             auto& c = o.addComponent<MeshCollider>();
             // Half width 5 scaled by 0.5 gives 2.5. The y extent must stay 0, with no collision
             // margin added.
             c.mesh = "plane";
             return c;
         },
         {0, 1, 0},
         {0, 0, 0},
         {0.5f, 1, 0.5f},
         ColliderKind::Mesh,
         {0, 1, 0},
         {2.5f, 0, 2.5f}},
    };
    for (const auto& c : cases) {
        GameObject& o = engine().createObject(c.name);
        o.transform().setPosition(c.position);
        o.transform().setEulerAngles(c.euler);
        o.transform().setLocalScale(c.scale);
        Collider& collider = c.make(o);
        EXPECT_EQ(collider.kind(), c.kind) << c.name;
        const Bounds b = collider.bounds();
        expectNear(b.center, c.center, c.name + " centre");
        expectNear(b.extents, c.extents, c.name + " extents");
    }
}

TEST_F(BoundsTest, ParentScaleAndMoveReachTheBounds) {
    GameObject& parent = object("Parent", {10, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& child = engine().createObject("Child", &parent);
    // The parent's scale stretches the offset too: 10 + 2 * 1 = 12.
    child.transform().setLocalPosition({1, 0, 0});
    auto& c = box(child, {1, 1, 1});
    expectNear(c.bounds().center, {12, 0, 0}, "centre");
    expectNear(c.bounds().extents, {1, 1, 1}, "extents");
    // Only the parent is written and no step runs, yet the child's bounds must move: 0 + 2 * 1 = 2
    // on x, 5 on y.
    parent.transform().setPosition({0, 5, 0});
    expectNear(c.bounds().center, {2, 5, 0}, "centre after the parent moved");
}

// Content checks: a broken size stops the load and names the fault.
TEST(ColliderContent, BrokenSizesStopTheLoad) {
    registerPhysics();
    struct Case {
        Json component;
        // Text the error message must contain: the field's name, or for the mesh the unknown value
        // itself.
        std::string fault;
    };
    const std::vector<Case> cases = {
        {{{"type", "BoxCollider"}, {"size", {1, -1, 1}}}, "size"},
        {{{"type", "SphereCollider"}, {"radius", -0.5}}, "radius"},
        {{{"type", "CapsuleCollider"}, {"height", -2}}, "height"},
        {{{"type", "CapsuleCollider"}, {"direction", 3}}, "direction"},
        {{{"type", "MeshCollider"}, {"mesh", "teapot"}}, "teapot"},
        {{{"type", "BoxCollider"}, {"material", {{"friction", -1}}}}, "friction"},
        {{{"type", "Rigidbody"}, {"mass", 0}}, "mass"},
    };
    for (const auto& c : cases) {
        ObjectBuilder builder("scene.json", [](const std::string&) { return nullptr; });
        const Json node = {{"name", "Thing"}, {"components", Json::array({c.component})}};
        // Built outside the try, so an exception here fails the test: the fault has to come from
        // resolveReferences.
        auto root = builder.build(node, "");
        try {
            builder.resolveReferences({root.get()});
            ADD_FAILURE() << "no fault for " << c.component.dump();
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
    // NaN cannot be written in JSON; code-built values go through the same check.
    const ComponentType* type = ComponentRegistry::instance().find("SphereCollider");
    ASSERT_NE(type, nullptr);
    GameObject holder("Holder");
    auto& sphere = static_cast<SphereCollider&>(holder.addComponent(*type));
    // Every ordered comparison with NaN is false, so a plain "radius < 0" test would let it
    // through.
    sphere.radius = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(type->validate(sphere).empty());
    // The same component with a good radius gives an empty message, which shows that NaN alone
    // caused the fault.
    sphere.radius = 1;
    EXPECT_TRUE(type->validate(sphere).empty());
}

} // namespace
} // namespace tp::physics_tests
