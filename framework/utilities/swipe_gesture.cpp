// A swipe: its speed and length from press to release, and its direction by angle.
#include <framework/utilities/swipe_gesture.h>
#include <platform/core/engine.h>
#include <platform/maths/vector_math.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace framework {

// Turns a press and release of the pointer into at most one swipe event. The update stores the
// position and time of the press, and on release hands the movement and its average speed to
// classify, which filters and names it. The event is static, so all instances raise the same one.
tp::Event<const std::string&, tp::Vec3, tp::Vec3> SwipeGesture::OnSwipe;

namespace {
float degreesBetween(tp::Vec2 unit, tp::Vec2 axis) {
    const float cosine = std::clamp(glm::dot(unit, axis), -1.0f, 1.0f);
    return std::acos(cosine) * (180.0f / std::numbers::pi_v<float>);
}
} // namespace

void SwipeGesture::update() {
    if (!OnSwipe.hasSubscribers())
        return;
    const tp::InputState& input = engine().input();
    const auto now = static_cast<float>(tp::Time::time());
    if (input.pointerWentDown()) {
        pressPosition = input.pointerPosition();
        pressTime = now;
    } else if (input.pointerWentUp()) {
        releasePosition = input.pointerPosition();
        const tp::Vec2 delta = releasePosition - pressPosition;
        // A press and release in one instant gives an infinite speed, which passes.
        const float speed = glm::length(delta) / (now - pressTime);
        classify(delta, speed);
    }
}

void SwipeGesture::classify(tp::Vec2 delta, float speed) {
    // Written as a negated test so that a NaN speed, from a release at the same place and instant
    // as the press, is rejected too.
    if (!(speed > minSwipeSpeed && glm::length(delta) > minSwipeDistance))
        return;
    // Angles are unsigned, so one axis serves two directions: 180 minus the angle to the right is
    // the angle to the left. A movement of (10, 30) is about 72 degrees from right and 18 from up,
    // so it is "up".
    const tp::Vec2 dir = tp::normalizeSafe(delta);
    const float a = degreesBetween(dir, rightDirection);
    if (a < swipeAngleRange) {
        OnSwipe.raise("right", {0, 0, -90}, {0, 0, -90});
        return;
    }
    if (180 - a < swipeAngleRange) {
        OnSwipe.raise("left", {0, 0, 90}, {0, 0, 90});
        return;
    }
    const float b = degreesBetween(dir, upDirection);
    if (b < swipeAngleRange)
        OnSwipe.raise("up", {90, 0, 0}, {0, 0, 0});
    else if (180 - b < swipeAngleRange)
        OnSwipe.raise("down", {-90, 0, 0}, {0, 0, 180});
}

} // namespace framework
