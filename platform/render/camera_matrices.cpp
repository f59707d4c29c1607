// A camera's view and projection matrices, perspective or orthographic, for GL.
#include <platform/camera/camera.h>
#include <platform/core/transform.h>
#include <platform/render/camera_matrices.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

namespace tp {

Mat4 cameraViewMatrix(const Camera& camera) {
    const Transform& t = camera.transform();
    const Mat4 placement = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    // The placement takes the camera's own axes to the world, so its inverse takes world points
    // into the view.
    return glm::inverse(placement);
}

Mat4 cameraProjectionMatrix(const Camera& camera, float aspect) {
    if (camera.projection == Projection::Orthographic) {
        const float halfHeight = camera.orthographicSize;
        // orthographicSize is half the view's height: size 5 at aspect 2 shows 20 by 10 units.
        const float halfWidth = halfHeight * aspect;
        return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, camera.nearClip,
                               camera.farClip);
    }
    // The field of view is vertical and in degrees, so a wider aspect shows more at the sides and
    // leaves the height alone.
    return glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, camera.nearClip,
                                 camera.farClip);
}

} // namespace tp
