// Transforms under test: Euler angles, parent chains, reparenting, directions and turning.
#include "core_fixture.h"

#include <platform/maths/rotation.h>
#include <platform/maths/vector_math.h>

#include <tests/support/log_watch.h>
#include <tests/support/vector_expectations.h>

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace tp::core_tests {
namespace {

constexpr float kTolerance = 1e-4f;

// Puts the file's default tolerance on the shared helper. The expected value goes first.
void expectNear(Vec3 expected, Vec3 actual, float tolerance = kTolerance) {
    expectations::expectNear(expected, actual, tolerance);
}

using expectations::expectSameAngles;

class TransformTest : public EngineTest {
protected:
    // The engine owns the object; the reference is valid only as long as the object lives.
    Transform& make(std::string name, GameObject* parent = nullptr) {
        return engine.createObject(std::move(name), parent).transform();
    }
    // Holds references, so taking it apart with a structured binding still names the live
    // transforms.
    struct Chain {
        Transform& top;
        Transform& mid;
        Transform& leaf;
    };
    // Top at (1, 0, 0), Mid one up, Leaf one forward of that.
    Chain makeChain() {
        // Nothing in the chain is turned or scaled, so Leaf stands at (1, 1, 1) in the world.
        Transform& top = make("Top");
        top.setPosition({1, 0, 0});
        Transform& mid = make("Mid", &top.gameObject());
        mid.setLocalPosition({0, 1, 0});
        Transform& leaf = make("Leaf", &mid.gameObject());
        leaf.setLocalPosition({0, 0, 1});
        return {top, mid, leaf};
    }
};

TEST_F(TransformTest, EulerAnglesReadBackAsSet) {
    struct Case {
        Vec3 set;
        Vec3 readBack;
    };
    // Angles read back in the range from 0 up to 360: -20 becomes 340 and 450 becomes 90. Each
    // pitch here is within 90 degrees of level (275 is -85); past that, another set of angles
    // describes the same rotation and would not read back as set.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{0, 90, 0}, {0, 90, 0}},
        {{10, 180, 0}, {10, 180, 0}},
        {{80, 359, 1}, {80, 359, 1}},
        {{275, 123.456f, 300}, {275, 123.456f, 300}},
        {{-20, -90, -45}, {340, 270, 315}},
        {{0, 450, 0}, {0, 90, 0}},
        {{0.0005f, 0, 359.9995f}, {0.0005f, 0, 359.9995f}},
    };
    Transform& parent = make("Parent");
    // Turned on all three axes, so the child's local and world angles differ and a mix-up of the
    // two would show.
    parent.setEulerAngles({15, 200, 5});
    Transform& child = make("Child", &parent.gameObject());
    Transform& root = make("Root");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "set " << c.set.x << ", " << c.set.y << ", " << c.set.z);
        root.setLocalEulerAngles(c.set);
        expectSameAngles(c.readBack, root.localEulerAngles(), kTolerance);
        expectSameAngles(c.readBack, root.eulerAngles(), kTolerance);
        child.setLocalEulerAngles(c.set);
        expectSameAngles(c.readBack, child.localEulerAngles(), kTolerance);
        // Through a rotated parent the float product loses a little more.
        child.setEulerAngles(c.set);
        expectSameAngles(c.readBack, child.eulerAngles(), 2e-3f);
    }
}

TEST_F(TransformTest, PlacementComposesThroughAParentChain) {
    Transform& top = make("Top");
    top.setLocalPosition({1, 2, 3});
    top.setLocalEulerAngles({0, 90, 0});
    top.setLocalScale({2, 2, 2});
    Transform& mid = make("Mid", &top.gameObject());
    mid.setLocalPosition({1, 0, 0});
    mid.setLocalEulerAngles({0, 30, 0});
    mid.setLocalScale({1, 3, 1});
    Transform& leaf = make("Leaf", &mid.gameObject());
    leaf.setLocalPosition({0, 1, 0});

    // Yaw 90 turns +x to -z; the parent's scale stretches the offset.
    expectNear({1, 2, 1}, mid.position());
    // Mid's scale makes Leaf's offset (0, 3, 0), which puts it at (1, 3, 0) in Top's space. Top
    // doubles that to (2, 6, 0), turns it to (0, 6, -2) and adds (1, 2, 3), giving (1, 8, 1).
    expectNear({1, 8, 1}, leaf.position());
    expectSameAngles({0, 120, 0}, mid.eulerAngles(), kTolerance);
    expectSameAngles({0, 120, 0}, leaf.eulerAngles(), kTolerance);
    expectNear({2, 6, 2}, leaf.lossyScale());
    // The same point by another route: (1, 3, 0) in Top's space, taken to the world in one call.
    expectNear(leaf.position(), top.transformPoint(mid.localPosition() + Vec3(0, 3, 0)));

    leaf.setPosition({4, 5, 6});
    expectNear({4, 5, 6}, leaf.position());
    // A world write is stored as a local position, converted through the inverse of the parent's
    // placement.
    expectNear(mid.inverseTransformPoint({4, 5, 6}), leaf.localPosition());
    leaf.setRotation(eulerToQuat({10, 20, 30}));
    expectSameAngles({10, 20, 30}, leaf.eulerAngles(), 1e-3f);
    // The parents add up to a yaw of 120, so the local yaw is 20 - 120 = -100, read back as 260.
    // Pitch and roll stay, because the parents turn about the vertical axis alone.
    expectSameAngles({10, 260, 30}, leaf.localEulerAngles(), 1e-3f);

    // Scaling Leaf does not move it, yet the version must still change.
    const uint32_t before = leaf.version();
    leaf.setLocalScale({1, 2, 1});
    EXPECT_NE(leaf.version(), before);
}

// The physics teleports a body whose transform version moved, so a write that changes nothing
// must leave the version alone; a sign of zero is a change.
TEST_F(TransformTest, AWriteOfTheHeldValueIsNoChange) {
    Transform& t = make("Still");
    t.setLocalPosition({1, 0, 2});
    t.setLocalRotation(eulerToQuat({0, 45, 0}));
    t.setLocalScale({2, 2, 2});
    const uint32_t before = t.version();
    t.setLocalPosition({1, 0, 2});
    // A root has no parent to convert through, so the rotation just read can be written back
    // without rounding.
    t.setRotation(t.rotation());
    t.setLocalScale({2, 2, 2});
    EXPECT_EQ(t.version(), before);
    // Ordinary float comparison calls 0 and -0 equal, so a plain == check for an unchanged value
    // would miss this write.
    t.setLocalPosition({1, -0.0f, 2});
    EXPECT_NE(t.version(), before);
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementUnlessAskedToKeepLocal) {
    Transform& parent = make("Parent");
    parent.setPosition({1, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});

    Transform& keepsWorld = make("KeepsWorld");
    keepsWorld.setPosition({5, 0, 0});
    keepsWorld.setEulerAngles({0, 10, 0});
    // By default the world placement is kept, and the local one is worked out anew.
    keepsWorld.gameObject().setParent(&parent.gameObject());
    EXPECT_EQ(keepsWorld.parent(), &parent);
    expectNear({5, 0, 0}, keepsWorld.position());
    expectSameAngles({0, 10, 0}, keepsWorld.eulerAngles(), 1e-3f);
    expectNear({1, 1, 1}, keepsWorld.lossyScale());
    // The offset from the parent is (4, 0, 0). Undoing the yaw of 90 turns it to (0, 0, 4), and
    // halving for the scale gives (0, 0, 2).
    expectNear({0, 0, 2}, keepsWorld.localPosition());
    expectNear({0.5f, 0.5f, 0.5f}, keepsWorld.localScale());

    Transform& keepsLocal = make("KeepsLocal");
    keepsLocal.setPosition({5, 0, 0});
    keepsLocal.gameObject().setParent(&parent.gameObject(), false);
    expectNear({5, 0, 0}, keepsLocal.localPosition());
    // Here the local value is kept: (5, 0, 0) doubled is (10, 0, 0), turned to (0, 0, -10), and
    // the parent's (1, 0, 0) is added.
    expectNear({1, 0, -10}, keepsLocal.position());

    // Back to the root: the world placement stays.
    keepsWorld.gameObject().setParent(nullptr);
    EXPECT_EQ(keepsWorld.parent(), nullptr);
    expectNear({5, 0, 0}, keepsWorld.position());
    // For a root, local and world placement are the same, so the halved scale must return to 1 as
    // well.
    expectNear({5, 0, 0}, keepsWorld.localPosition());
    expectNear({1, 1, 1}, keepsWorld.localScale());
}

// A parent scaled to nothing (a pop-in from scale 0) has no inverse; placing a child under it
// must still leave finite numbers, at the nearest point it can reach.
TEST_F(TransformTest, PlacingUnderAZeroScaledParentStaysFinite) {
    // The world value is the nearest point the child can reach, which differs from the requested
    // one on each axis whose scale is 0.
    struct Case {
        Vec3 parentScale;
        Vec3 local;
        Vec3 world;
    };
    // The wanted point (4, 5, 6) lies (3, 3, 3) from the parent. With scale (2, 0, 1) the local
    // position is (1.5, 0, 3): a zero axis gets 0 instead of a division, and the child stays at
    // the parent's y of 2. The last case checks that a negative scale still divides normally.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}, {1, 2, 3}},
        {{2, 0, 1}, {1.5f, 0, 3}, {4, 2, 6}},
        {{0, 1, -1}, {0, 3, -3}, {1, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "parent scale " << c.parentScale.x << ", "
                                          << c.parentScale.y << ", " << c.parentScale.z);
        Transform& parent = make("Parent");
        parent.setPosition({1, 2, 3});
        parent.setLocalScale(c.parentScale);
        Transform& child = make("Child", &parent.gameObject());
        child.setPosition({4, 5, 6});
        expectNear(c.local, child.localPosition());
        expectNear(c.world, child.position());

        Transform& moved = make("Moved");
        // Placed as a root first, so the second route to the same conversion is tested: keeping
        // the world placement while changing parents.
        moved.setPosition({4, 5, 6});
        moved.gameObject().setParent(&parent.gameObject());
        expectNear(c.local, moved.localPosition());
        engine.destroy(&parent.gameObject());
    }
}

TEST_F(TransformTest, SetParentRefusesCycles) {
    Transform& a = make("A");
    Transform& b = make("B", &a.gameObject());
    tp::test_support::CapturedLog logged;
    // Two kinds of cycle: an object under its own child, then an object under itself. Both must
    // leave the tree as it was.
    a.gameObject().setParent(&b.gameObject());
    a.gameObject().setParent(&a.gameObject());
    EXPECT_EQ(logged.errors().size(), 2u) << "each refusal is logged";
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST_F(TransformTest, DirectionsFollowTheAxisConventions) {
    struct Case {
        const char* what;
        Vec3 euler;
        Vec3 forward, right, up;
    };
    const float h = std::sqrt(0.5f);
    // Forward is +z, right +x and up +y. A positive pitch looks down, a positive yaw turns forward
    // towards right, and a positive roll turns right towards up. In the last case pitch comes
    // first: forward becomes (0, -h, h), and the yaw of 90 then swings its z part onto x, giving
    // (h, -h, 0).
    const std::vector<Case> cases = {
        {"identity", {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {"yaw 90 turns forward to +x", {0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {"yaw -90", {0, -90, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {"pitch 45 looks down", {45, 0, 0}, {0, -h, h}, {1, 0, 0}, {0, h, h}},
        {"roll 90", {0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
        {"pitch then yaw", {45, 90, 0}, {h, -h, 0}, {0, 0, -1}, {h, h, 0}},
    };
    Transform& t = make("T");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.setEulerAngles(c.euler);
        expectNear(c.forward, t.forward());
        expectNear(c.right, t.right());
        expectNear(c.up, t.up());
    }
    t.setEulerAngles({0, 90, 0});
    t.setPosition({0, 0, 0});
    // Without a space argument the step follows the object's own axes, so with a yaw of 90 one
    // forward goes along world +x.
    t.translate({0, 0, 1});
    expectNear({1, 0, 0}, t.position());
    t.translate({0, 0, 1}, Space::World);
    expectNear({1, 0, 1}, t.position());
}

TEST_F(TransformTest, LookAtTurnsForwardOntoTheTarget) {
    Transform& t = make("Eye");
    t.setPosition({1, 1, 1});
    t.lookAt({11, 1, 1});
    expectNear({1, 0, 0}, t.forward());
    expectSameAngles({0, 90, 0}, t.eulerAngles(), 1e-3f);

    // The direction is (0, -1, 1), which is a pitch of 45 with no yaw.
    t.lookAt({1, 0, 2}); // ahead and below
    const float h = std::sqrt(0.5f);
    expectNear({0, -h, h}, t.forward());
    expectSameAngles({45, 0, 0}, t.eulerAngles(), 1e-3f);
    EXPECT_NEAR(t.right().y, 0.0f, kTolerance) << "no roll";
    EXPECT_GT(t.up().y, 0.0f);

    const Quat before = t.rotation();
    // The direction has zero length and defines no rotation, so normalising it would yield NaN;
    // the old rotation has to stay.
    t.lookAt(t.position());
    EXPECT_LT(angleBetween(before, t.rotation()), 1e-3f) << "looking at itself changes nothing";
}

TEST_F(TransformTest, RotateAroundMovesAndTurns) {
    Transform& t = make("Orbiter");
    t.setPosition({3, 0, 0});
    t.rotateAround({2, 0, 0}, {0, 1, 0}, 90);
    // The offset from the pivot is (1, 0, 0). A yaw of 90 turns it to (0, 0, -1), so the object
    // lands at (2, 0, -1) and its forward turns with it.
    expectNear({2, 0, -1}, t.position());
    expectNear({1, 0, 0}, t.forward());
    // Together with the first turn this makes 360 degrees, so both position and facing must come
    // back.
    t.rotateAround({2, 0, 0}, {0, 1, 0}, 270);
    expectNear({3, 0, 0}, t.position());
    expectNear({0, 0, 1}, t.forward());
}

// The world matrix worked out link by link from the local placements.
Mat4 chainWorked(const Transform& t) {
    // The scale applies first, then the rotation, then the translation. It reads local values
    // only, so it does not depend on the kept world placements it is used to check.
    const Mat4 local = glm::translate(Mat4(1.0f), t.localPosition()) *
                       glm::mat4_cast(t.localRotation()) * glm::scale(Mat4(1.0f), t.localScale());
    // Each parent's matrix goes on the left, up to the root.
    return t.parent() ? chainWorked(*t.parent()) * local : local;
}

// World placements (and the inverse a world write goes through) are kept between changes: each
// change below must reach a child whose placement was read or written just before, and only a
// change bumps the child's world version.
TEST_F(TransformTest, AReadPlacementFollowsEveryChangeAbove) {
    struct Case {
        const char* name;
        std::function<void(Transform& top, Transform& mid, Transform& other)> change;
    };
    const std::vector<Case> cases = {
        {"top moved",
         [](Transform& top, Transform&, Transform&) {
             top.setPosition({4, 0, 0});
         }},
        {"top turned",
         [](Transform& top, Transform&, Transform&) {
             top.setEulerAngles({0, 90, 0});
         }},
        {"top scaled",
         [](Transform& top, Transform&, Transform&) {
             top.setLocalScale({2, 3, 2});
         }},
        {"middle moved",
         [](Transform&, Transform& mid, Transform&) {
             mid.setLocalPosition({0, 7, 0});
         }},
        {"middle re-parented",
         [](Transform&, Transform& mid, Transform& other) {
             // Keeps the local placement on purpose: with the world placement kept, Leaf would not
             // move and there would be no change to see.
             mid.gameObject().setParent(&other.gameObject(), false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto [top, mid, leaf] = makeChain();
        leaf.setLocalEulerAngles({0, 10, 0});
        Transform& other = make("Other");
        other.setPosition({-5, 0, 0});
        other.setEulerAngles({0, 0, 30});

        // A world write of the position it already has, which brings the inverse of the parent's
        // placement into use before the change.
        leaf.setPosition(leaf.position());
        // Taken after the write, so that a difference further down can come only from the change
        // under test.
        const uint32_t seen = leaf.worldVersion();
        (void)leaf.position();
        (void)leaf.rotation();
        EXPECT_EQ(leaf.worldVersion(), seen); // reading changes nothing
        c.change(top, mid, other);
        EXPECT_NE(leaf.worldVersion(), seen);
        const Mat4 expected = chainWorked(leaf);
        // The last column of the matrix is the translation, that is, the world position.
        expectNear(Vec3(expected[3]), leaf.position(), 1e-4f);
        // A fourth component of 0 leaves the translation out, and normalising removes the length
        // added by scale. Leaf's forward lies in the x-z plane, where the scaled case uses the
        // same factor on both axes, so its direction is not skewed.
        expectNear(glm::normalize(Vec3(expected * Vec4(0, 0, 1, 0))), leaf.forward(), 1e-4f);
        // Goes through the inverse again: one left over from before the change would put Leaf
        // somewhere else.
        leaf.setPosition({3, -2, 5});
        expectNear({3, -2, 5}, leaf.position(), 1e-4f);
        for (Transform* t : {&top, &other})
            engine.destroy(&t->gameObject());
    }
}

// A destroyed parent lets go of its children at once: they stand where their local placement
// says, as roots would, for the rest of the frame.
TEST_F(TransformTest, ADetachedObjectIsPlacedAsARoot) {
    auto [top, mid, leaf] = makeChain();
    expectNear({1, 1, 1}, leaf.position());
    const uint32_t seen = leaf.worldVersion();
    engine.destroy(&mid.gameObject());
    // Leaf itself was not touched, but its world placement has changed, so its version must show
    // it.
    EXPECT_NE(leaf.worldVersion(), seen);
    // Mid drops out from under Top, while Leaf is still placed relative to Mid: (0, 1, 0) plus (0,
    // 0, 1). Only the x of 1 that came from Top is gone.
    expectNear({0, 1, 1}, leaf.position());
}

} // namespace
} // namespace tp::core_tests
