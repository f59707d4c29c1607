// The camera's fit of the arena to the screen, and its move to the play pose.
#include <battle/play/camera_fit.h>
#include <battle/play/tavik_camera_controller.h>
#include <platform/camera/camera.h>
#include <platform/core/log.h>
#include <platform/tween/tweens.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace battle {

// Works out how far back the camera must stand for the arena's width to fill the screen, and
// places it there. fitCamera turns that distance into a play position and a second one a tenth
// farther out; start writes both, and SetPlaytimeCameraPos later glides from the far one to the
// near one.
float cameraFitDistance(float verticalFovDegrees, float aspect) {
    // Dividing by 360 halves the angle and turns it into radians at once. At 60 degrees and an
    // aspect of 2, the tangent 0.577 doubles to 1.155, a half angle of about 49 degrees.
    const float halfHorizontal =
        std::atan(std::tan(verticalFovDegrees * std::numbers::pi_v<float> / 360.0f) * aspect);
    // A zero angle or aspect would divide by zero below.
    if (halfHorizontal == 0)
        return 0;
    return kArenaHalfWidth / std::tan(halfHorizontal);
}

CameraFit fitCamera(float verticalFovDegrees, float aspect, float cameraX, tp::Vec3 playForward) {
    const float distance = cameraFitDistance(verticalFovDegrees, aspect);
    const float length = glm::length(playForward);
    const tp::Vec3 f = length > 0.00001f ? playForward / length : tp::Vec3{0, 0, 0};
    CameraFit fit;
    // The position lies against the viewing direction from the origin; x stays the camera's own.
    fit.playPosition = {cameraX, -f.y * distance, -f.z * distance};
    fit.preparationPosition = {cameraX, -f.y * distance * 1.1f, -f.z * distance * 1.1f};
    return fit;
}

void TavikCameraController::describe(tp::TypeDecl<TavikCameraController>& d) {
    d.field("mainCam", &TavikCameraController::mainCam)
        .field("playTimeCameraPos", &TavikCameraController::playTimeCameraPos)
        .field("camSetTime", &TavikCameraController::camSetTime)
        .method("SetPlaytimeCameraPos", &TavikCameraController::SetPlaytimeCameraPos);
}

void TavikCameraController::start() {
    tp::Camera* cam = mainCam.get();
    tp::GameObject* pose = playTimeCameraPos.get();
    if (!cam || !pose) {
        tp::logError(tp::describeOwner(this) + ": no camera or play pose to fit");
        return;
    }
    tp::Transform& camTransform = cam->transform();
    const CameraFit fit = fitCamera(cam->fieldOfView, cam->aspect(), camTransform.position().x,
                                    pose->transform().forward());
    pose->transform().setPosition(fit.playPosition);
    camTransform.setPosition(fit.preparationPosition);
}

void TavikCameraController::SetPlaytimeCameraPos() {
    tp::Camera* cam = mainCam.get();
    tp::GameObject* pose = playTimeCameraPos.get();
    if (!cam || !pose) {
        tp::logError(tp::describeOwner(this) + ": no camera or play pose to move to");
        return;
    }
    tp::tween::move(cam->transform(), pose->transform().position(), camSetTime);
    // Shortest turns from 350 to 10 degrees through 20 degrees, not back through 340.
    tp::tween::rotate(cam->transform(), pose->transform().eulerAngles(), camSetTime,
                      tp::tween::RotateMode::Shortest);
}

} // namespace battle
