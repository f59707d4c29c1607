// The matrices a camera draws through: world to view, and view to GL clip space.
#pragma once

#include <platform/maths/types.h>

namespace tp {

class Camera;

// World to the camera's view: x right, y up, z along the camera's forward (left-handed, as
// Camera::worldToViewPoint). The camera's scale plays no part.
Mat4 cameraViewMatrix(const Camera& camera);
// View to GL clip space for a viewport of this aspect (width / height): view depths from
// nearClip to farClip map to -1..1, and a point lands where Camera::worldToScreenPoint puts it
// when the aspect is the camera's.
Mat4 cameraProjectionMatrix(const Camera& camera, float aspect);

} // namespace tp
