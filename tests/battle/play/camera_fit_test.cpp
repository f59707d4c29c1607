// The camera's fit of the arena's width, its two poses, and its move to the play pose.
#include <battle/play/camera_fit.h>
#include <battle/play/tavik_camera_controller.h>
#include <battle/play/tavik_controller.h>
#include <platform/camera/camera.h>

#include <tests/battle/play/flow_fixture.h>
#include <tests/support/vector_expectations.h>

#include <cmath>
#include <numbers>

namespace battle::test {

namespace {

// Checks the camera fit first as plain arithmetic, then in a running scene. The distance feeds the
// two poses, and the scene test expects the same pose numbers because its camera has the same
// field of view, aspect, x and pitch.
TEST(CameraFit, DistanceShowsTheArenaWidth) {
    // Distance times tan(fov / 2) times aspect is about 12.243 in the first three rows, the half
    // width kept in view. Zero aspect must give 0, not a division by zero.
    const struct {
        float fov;
        float aspect;
        float distance;
    } cases[] = {
        {60, 0.5625f, 37.69949f}, {60, 1, 21.20597f}, {40, 0.5625f, 59.80108f}, {60, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fov << " " << c.aspect);
        EXPECT_NEAR(cameraFitDistance(c.fov, c.aspect), c.distance, 1e-3f);
    }
}

TEST(CameraFit, PosesLieOnTheLineOfThePlayForward) {
    const float a = 40 * std::numbers::pi_v<float> / 180;
    // The forward's length does not matter.
    const tp::Vec3 forward{0, -3 * std::sin(a), 3 * std::cos(a)};
    // The play pose backs off 37.699 along the unit forward from (-3, 0, 0): 37.699 * sin 40 =
    // 24.233 up. The preparation pose lies 1.1 times as far.
    const CameraFit fit = fitCamera(60, 0.5625f, -3, forward);
    tp::expectations::expectNear({-3, 24.23277f, -28.87949f}, fit.playPosition, 1e-3f);
    tp::expectations::expectNear({-3, 26.65604f, -31.76744f}, fit.preparationPosition, 1e-3f);

    // A zero forward has no direction, so both poses fall back to the starting point.
    const CameraFit degenerate = fitCamera(60, 0.5625f, 2, {0, 0, 0});
    tp::expectations::expectNear({2, 0, 0}, degenerate.playPosition, 1e-6f);
    tp::expectations::expectNear({2, 0, 0}, degenerate.preparationPosition, 1e-6f);
}

TEST_F(FlowTest, CameraFitsAtStartAndMovesToThePlayPoseOnRequest) {
    load(FlowContent().ints({{TavikLevelController::LEVEL_TUTORIAL_KEY, 6}}));
    TavikCameraController& controller = *TavikController::get()->cameraController;
    tp::Transform& cam = controller.mainCam->transform();
    tp::Transform& pose = controller.playTimeCameraPos->transform();
    // The scene's camera: 60 degrees on a 1080 x 1920 screen, at x -3; the pose looks 40
    // degrees down.
    tp::expectations::expectNear({-3, 24.23277f, -28.87949f}, pose.position(), 1e-3f);
    // The camera itself starts at the farther preparation pose.
    tp::expectations::expectNear({-3, 26.65604f, -31.76744f}, cam.position(), 1e-3f);

    controller.SetPlaytimeCameraPos();
    seconds(0.25f);
    // Still above the play pose's 24.233 after a quarter second, so the move is gradual, not a
    // jump.
    EXPECT_GT(cam.position().y, 24.24f);
    seconds(0.3f);
    tp::expectations::expectNear(pose.position(), cam.position(), 1e-3f);
    tp::expectations::expectSameAngles({40, 0, 0}, cam.eulerAngles(), 1e-2f);
}

} // namespace

} // namespace battle::test
