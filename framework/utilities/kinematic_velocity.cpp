// The direction of the last frame's motion, skipping frames of no game time.
#include <framework/utilities/kinematic_velocity.h>
#include <platform/core/engine.h>
#include <platform/core/transform.h>
#include <platform/maths/vector_math.h>

namespace framework {

void KinematicVelocity::start() {
    lastPosition = transform().position();
}

void KinematicVelocity::update() {
    const float dt = tp::Time::deltaTime();
    if (dt == 0)
        return;
    framePosition = transform().position();
    velocity = tp::normalizeSafe((framePosition - lastPosition) / dt);
    lastPosition = framePosition;
    framePosition = transform().position();
}

} // namespace framework
