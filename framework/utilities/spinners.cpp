// Each spinner turns its object by its speed times the frame's game time.
#include <framework/utilities/spinners.h>
#include <platform/core/engine.h>
#include <platform/core/transform.h>

namespace framework {

namespace {
void spin(tp::Transform& transform, tp::Vec3 axis, float speed, tp::Space space) {
    transform.rotate(axis, speed * tp::Time::deltaTime(), space);
}
} // namespace

void SimpleRotation::update() {
    spin(transform(), {0, 0, 1}, rotationSpeed, tp::Space::Self);
}

void XRotation::update() {
    spin(transform(), {1, 0, 0}, rotationSpeed, tp::Space::Self);
}

void YRotation::update() {
    spin(transform(), {0, 1, 0}, rotationSpeed, tp::Space::Self);
}

void ZRotation::update() {
    spin(transform(), {0, 0, 1}, rotationSpeed, isSelf ? tp::Space::Self : tp::Space::World);
}

} // namespace framework
