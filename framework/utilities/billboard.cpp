// Turns the object toward the main camera, with world down as the up hint.
#include <framework/utilities/billboard.h>
#include <platform/camera/camera.h>
#include <platform/core/transform.h>

namespace framework {

void Billboard::update() {
    tp::Camera* camera = tp::Camera::main();
    if (!camera)
        return;
    transform().lookAt(camera->transform().position(), tp::Vec3(0, -1, 0));
}

} // namespace framework
