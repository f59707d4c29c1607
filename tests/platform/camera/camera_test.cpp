// The camera under test: projection both ways, rays, the main camera and locating objects.
#include <platform/camera/camera.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/maths/rotation.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>
#include <tests/support/empty_scenes.h>

#include <glm/geometric.hpp>

namespace tp {
namespace {

// Checks a camera by working its projection both ways, by comparing rays with known directions,
// and by asking which camera is the main one while objects are tagged, moved, switched and
// destroyed. The fixture's helper makes a tagged camera at a given pose inside the engine, which
// owns it. The expected pixels rest on a screen of 1080 by 1920 until a test sets another size.
// Main-camera checks mostly follow each change directly, with no frame between, so a stale answer
// would show.
void expectNear(Vec3 a, Vec3 b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class CameraTest : public testing::Test {
protected:
    CameraTest() { registerCamera(); }

    // Each call makes another object with the same name and tag, so two calls give two candidates
    // for the main camera. The reference stays good until the engine frees the object.
    Camera& camera(Projection projection, Vec3 position, Vec3 euler) {
        GameObject& object = engine.createObject("Main Camera");
        object.setTag("MainCamera");
        object.transform().setPosition(position);
        object.transform().setEulerAngles(euler);
        Camera& c = object.addComponent<Camera>();
        c.projection = projection;
        return c;
    }

    // The engine is given both the preferences and the scenes, so they are declared before it and
    // destroyed after it.
    PreferenceStore prefs = PreferenceStore::inMemory();
    test_support::EmptyScenes scenes;
    Engine engine{prefs, &scenes};
};

TEST_F(CameraTest, PointsInFrontProjectAndComeBack) {
    struct Case {
        const char* name;
        Projection projection;
        Vec3 position, euler, world;
    };
    const std::vector<Case> cases = {
        {"perspective, straight", Projection::Perspective, {0, 0, 0}, {0, 0, 0}, {1, 2, 10}},
        {"perspective, pitched down",
         Projection::Perspective,
         {0, 10, -10},
         {45, 0, 0},
         {-2, 1, 3}},
        {"perspective, yawed", Projection::Perspective, {5, 1, 0}, {10, 200, 0}, {0, 0, -8}},
        {"orthographic, straight", Projection::Orthographic, {0, 0, -10}, {0, 0, 0}, {3, -2, 0}},
        {"orthographic, turned", Projection::Orthographic, {2, 8, 2}, {60, 30, 0}, {1, 0, 4}},
    };
    for (const auto& c : cases) {
        Camera& cam = camera(c.projection, c.position, c.euler);
        const Vec3 screen = cam.worldToScreenPoint(c.world);
        // The z of a screen point is its depth, positive in front of the camera.
        EXPECT_GT(screen.z, 0) << c.name;
        // The depth travels back with the pixel. A pixel alone fixes only a line through the
        // world, not a point on it.
        expectNear(cam.screenToWorldPoint(screen), c.world, 1e-3f, c.name);
        // The ray through the pixel passes through the point.
        const Ray ray = cam.screenPointToRay({screen.x, screen.y});
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5) << c.name;
        const Vec3 toPoint = c.world - ray.origin;
        expectNear(glm::normalize(toPoint), ray.direction, 1e-3f, c.name);
        // Removes this row's camera, so that cameras do not pile up in the shared engine.
        engine.destroy(&cam.gameObject());
    }
}

TEST_F(CameraTest, ScreenSpaceIsPixelsFromTheLowerLeft) {
    Camera& cam = camera(Projection::Perspective, {0, 0, 0}, {0, 0, 0});
    // The angle is the vertical one. Its half, 45 degrees, has a tangent of 1, so at depth 10 the
    // view reaches 10 units up and down, and 1920 pixels over 20 units make 96 pixels per unit.
    cam.fieldOfView = 90;
    // At depth 10 a 90 degree view is 20 high and 20 * 1080 / 1920 wide.
    expectNear(cam.worldToScreenPoint({0, 0, 10}), {540, 960, 10}, 1e-3f, "centre");
    expectNear(cam.worldToScreenPoint({0, 10, 10}), {540, 1920, 10}, 1e-2f, "top");
    // 10 * 1080 / 1920 is 5.625 units, which at 96 pixels per unit is the 540 from the centre to
    // the left edge.
    expectNear(cam.worldToScreenPoint({-10 * 1080.0f / 1920, -10, 10}), {0, 0, 10}, 1e-2f,
               "lower left");
    // A point behind the camera gets a negative depth, which tells it apart from one in front that
    // has the same pixel.
    EXPECT_LT(cam.worldToScreenPoint({0, 0, -5}).z, 0);

    // The vertical angle is kept, so 20 units now fill 1080 pixels, 54 per unit. A point 10 units
    // to the right lands at 960 + 540 = 1500.
    engine.input().setScreenSize(1920, 1080);
    EXPECT_NEAR(cam.aspect(), 1920.0f / 1080, 1e-6);
    expectNear(cam.worldToScreenPoint({10, 0, 10}), {1500, 540, 10}, 1e-2f, "landscape right");
}

TEST_F(CameraTest, RaysFollowTheCameraForward) {
    Camera& cam = camera(Projection::Perspective, {0, 5, 0}, {90, 0, 0}); // looking down
    const Ray centre = cam.screenPointToRay({540, 960});
    expectNear(centre.direction, {0, -1, 0}, 1e-5f, "perspective centre");
    // Looking straight down from height 5, the near plane lies nearClip below the camera.
    expectNear(centre.origin, {0, 5 - cam.nearClip, 0}, 1e-5f, "starts on the near plane");
    const Ray right = cam.screenPointToRay({1080, 960});
    EXPECT_GT(right.direction.x, 0.1f);

    // Changed on the live camera, and the next ray has to follow it.
    cam.projection = Projection::Orthographic;
    const Ray corner = cam.screenPointToRay({0, 0});
    expectNear(corner.direction, {0, -1, 0}, 1e-5f, "orthographic rays are parallel");
    // In orthographic view the pixel shifts where the ray starts, while its direction stays the
    // same for both pixels tried.
    EXPECT_LT(corner.origin.x, 0);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    GameObject& side = engine.createObject("Side");
    side.addComponent<Camera>();
    // A camera without the tag does not count, even when it is the only one.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = camera(Projection::Perspective, {0, 0, 0}, {0, 0, 0});
    Camera& second = camera(Projection::Perspective, {0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::main(), &first);
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    engine.destroy(&second.gameObject());
    // The second is gone and the first is still disabled, which leaves no candidate. The destroyed
    // camera is dropped at once, before any frame has run.
    EXPECT_EQ(Camera::main(), nullptr);

    // Within one frame the answer is kept, yet every change that decides it is seen at once.
    first.setEnabled(true);
    EXPECT_EQ(Camera::main(), &first);
    first.gameObject().setTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    first.gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &first);
    first.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, MainFollowsTheSceneOrderOfTaggedCameras) {
    // Tagged objects with a camera each, by name; the main camera is the first one the
    // engine's tree walk meets.
    auto tagged = [&](const char* name, GameObject* parent) -> GameObject& {
        GameObject& object = engine.createObject(name, parent);
        object.setTag("MainCamera");
        object.addComponent<Camera>();
        return object;
    };
    auto mainName = [] { return Camera::main() ? Camera::main()->gameObject().name() : "none"; };

    // Untagged and without a camera, it only holds the earlier place among the roots, so whatever
    // is put under it comes before Second.
    GameObject& first = engine.createObject("First");
    GameObject& second = tagged("Second", nullptr);
    EXPECT_EQ(mainName(), "Second");
    GameObject& nested = tagged("Nested", &first);
    EXPECT_EQ(mainName(), "Nested") << "an earlier root's child comes before a later root";
    GameObject& deeper = tagged("Deeper", &nested);
    EXPECT_EQ(mainName(), "Nested") << "a parent comes before its child";
    // Nested stays active and keeps its camera. Only its tag is gone, so the walk passes through
    // it to Deeper.
    nested.setTag("Untagged");
    EXPECT_EQ(mainName(), "Deeper");
    GameObject& sibling = tagged("Sibling", &first);
    EXPECT_EQ(mainName(), "Deeper");
    // New children go last, so until now Sibling came after Nested and all that lies below it.
    sibling.setSiblingIndex(0);
    EXPECT_EQ(mainName(), "Sibling") << "moved before its sibling";
    sibling.setParent(&second);
    EXPECT_EQ(mainName(), "Deeper") << "moved under a later root";
    deeper.setActive(false);
    // With Deeper inactive, nothing under First qualifies. Second then wins over Sibling, which is
    // now its own child.
    EXPECT_EQ(mainName(), "Second");

    // Two cameras on one object: the first of its components.
    Camera& upper = *second.getComponent<Camera>();
    Camera& lower = second.addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &upper);
    upper.setEnabled(false);
    EXPECT_EQ(Camera::main(), &lower);
}

TEST_F(CameraTest, MainSeesACameraAddedToAnEarlierObject) {
    GameObject& early = engine.createObject("Early");
    early.setTag("MainCamera");
    Camera& late = camera(Projection::Perspective, {0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::main(), &late);
    Camera& added = early.addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &added);
    // Destroys only the component. The object keeps its tag, but without a camera it no longer
    // counts.
    engine.destroy(&added);
    EXPECT_EQ(Camera::main(), &late);
}

TEST_F(CameraTest, MainDoesNotWalkTheTreeWhenObjectsSwitch) {
    Camera& cam = camera(Projection::Perspective, {0, 0, 0}, {0, 0, 0});
    std::vector<GameObject*> shots;
    for (int32_t i = 0; i < 50; ++i)
        shots.push_back(&engine.createObject("Shot", &engine.createObject("Holder")));
    // Taken before this test's first call to main(), so even the first answer has to come without
    // a walk through the tree.
    const uint64_t searched = engine.objectsSearched();
    for (GameObject* shot : shots) {
        shot->setActive(false);
        // None of the switched objects has a camera, so the answer may not change, whichever way
        // they are switched.
        EXPECT_EQ(Camera::main(), &cam);
        shot->setActive(true);
        EXPECT_EQ(Camera::main(), &cam);
    }
    EXPECT_EQ(engine.objectsSearched(), searched);
    // The count does follow a lookup that walks.
    engine.findWithTag("Nothing");
    EXPECT_GT(engine.objectsSearched(), searched);
}

TEST_F(CameraTest, LocatesWorldObjectsWhileItLives) {
    Camera& cam = camera(Projection::Perspective, {0, 0, -10}, {0, 0, 0});
    GameObject& cube = engine.createObject("Cube");
    GameObject& behind = engine.createObject("Behind");
    // The camera stands at z -10 and looks along +z, so z -20 is 10 units behind it, while the
    // cube at the origin falls on the centre of the screen.
    behind.transform().setPosition({0, 0, -20});
    auto at = engine.screenPointOf(cube);
    // Stops the test here when there is no point, as the lines below dereference it.
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, 540, 1e-3);
    EXPECT_NEAR(at->y, 960, 1e-3);
    EXPECT_FALSE(engine.screenPointOf(behind));

    engine.destroy(&cam.gameObject());
    engine.runFrame(1.0f / 60); // frees the camera
    // With its camera freed the engine must answer with no point, not go on using the old camera.
    EXPECT_FALSE(engine.screenPointOf(cube));
}

} // namespace
} // namespace tp
