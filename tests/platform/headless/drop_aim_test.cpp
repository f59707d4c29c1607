// Tests of where a drag aims what it carries: over the target, at the carried object's height.
#include <platform/camera/camera.h>
#include <platform/core/engine.h>
#include <platform/headless/drop_aim.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>
#include <tests/support/empty_scenes.h>

namespace tp {
namespace {

class DropAimTest : public testing::Test {
protected:
    DropAimTest() {
        registerCamera();
        // Looking down on the board from above and behind, as the battle camera does.
        GameObject& eye = engine.createObject("Main Camera");
        eye.setTag("MainCamera");
        eye.transform().setPosition({0, 20, -20});
        eye.transform().setEulerAngles({45, 0, 0});
        camera = &eye.addComponent<Camera>();
        carried.transform().setPosition({-4, 2.7f, -6});
        cell.transform().setPosition({4, 0, 6});
    }

    PreferenceStore prefs = PreferenceStore::inMemory();
    test_support::EmptyScenes scenes;
    Engine engine{prefs, &scenes};
    Camera* camera = nullptr;
    GameObject& carried = engine.createObject("Unit");
    GameObject& cell = engine.createObject("Cell");
};

TEST_F(DropAimTest, ALiftedObjectAimsOverTheTargetNotAtItsOwnScreenPoint) {
    const auto aim = dropAim(engine, carried, cell);
    ASSERT_TRUE(aim);
    EXPECT_TRUE(aim->steersCarried);
    const Vec3 over = camera->worldToScreenPoint({4, 2.7f, 6});
    EXPECT_NEAR(aim->point.x, over.x, 1e-3f);
    EXPECT_NEAR(aim->point.y, over.y, 1e-3f);
    // The cell's own point lies lower on screen: aiming there drops a row short.
    const Vec3 ground = camera->worldToScreenPoint(cell.transform().position());
    EXPECT_GT(aim->point.y - ground.y, 10.0f);
}

TEST_F(DropAimTest, ATargetTheCameraCannotSeeHasNoAim) {
    cell.transform().setPosition({4, 0, -40}); // behind the camera
    EXPECT_FALSE(dropAim(engine, carried, cell));
    cell.transform().setPosition({4, 0, 6});
    cell.setActive(false);
    EXPECT_FALSE(dropAim(engine, carried, cell));
}

} // namespace
} // namespace tp
