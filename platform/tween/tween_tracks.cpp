// What each kind of tween reads, writes and takes as a start value.
#include <platform/core/transform.h>
#include <platform/maths/rotation.h>
#include <platform/tween/tween_tracks.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace tp {
namespace tween_values {

// Holds the colour arithmetic and the reading, seeding and writing steps of the rotation, additive
// and jump tweens. For rotations and jumps, capture() or applyFrom() settles start_ and end_, and
// write() then turns each progress into a value between them, moved on by one whole start-to-end
// change per finished cycle. The additive tween keeps no end points, only the total it has applied
// so far.
Color mix(Color a, Color b, float t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}

Color add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

Color subtract(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}

Color times(Color a, float k) {
    return {a.r * k, a.g * k, a.b * k, a.a * k};
}

template <>
std::optional<float> as<float>(const TweenValue& value) {
    if (const float* f = std::get_if<float>(&value))
        return *f;
    return std::nullopt;
}

template <>
std::optional<Vec3> as<Vec3>(const TweenValue& value) {
    if (const Vec3* v = std::get_if<Vec3>(&value))
        return *v;
    if (const float* f = std::get_if<float>(&value))
        return Vec3(*f);
    return std::nullopt;
}

template <>
std::optional<Color> as<Color>(const TweenValue& value) {
    if (const Color* c = std::get_if<Color>(&value))
        return *c;
    return std::nullopt;
}

} // namespace tween_values

// ---------------------------------------------------------------- slerp

SlerpTween::SlerpTween(std::function<Quat()> get, std::function<void(Quat)> set, Vec3 toEuler,
                       double duration)
    : Tween(duration), get_(std::move(get)), set_(std::move(set)), to_(eulerToQuat(toEuler)) {}

void SlerpTween::capture() {
    start_ = glm::normalize(get_());
    // Multiplying on the right turns about the axes of the start orientation, so a relative
    // rotation is taken in the object's own frame.
    end_ = relative() ? glm::normalize(start_ * to_) : to_;
}

void SlerpTween::write(const TweenProgress& progress) {
    Quat value;
    // The ends bypass slerp, so that they are written without its rounding.
    if (progress.eased == 0)
        value = start_;
    else if (progress.eased == 1)
        value = end_;
    else
        // glm's slerp takes the short way and extrapolates outside [0, 1].
        value = glm::normalize(glm::slerp(start_, end_, progress.eased));
    if (progress.cycle != 0) {
        // The turn from start to end is repeated once per finished cycle on top of the current
        // value. With a step of 90 degrees, cycle 2 and eased 0.5, the result is 180 + 45 = 225
        // degrees from the start.
        const Quat step = end_ * glm::conjugate(start_);
        value = glm::normalize(
            glm::angleAxis(glm::angle(step) * static_cast<float>(progress.cycle), glm::axis(step)) *
            value);
    }
    set_(value);
}

bool SlerpTween::applyFrom(const TweenValue* value) {
    const Quat present = glm::normalize(get_());
    // With a value, the tween runs from it to the usual end. With null, the given end becomes the
    // start and the present rotation the end. A value of the wrong type returns before anything is
    // changed or written.
    if (value) {
        const auto euler = tween_values::as<Vec3>(*value);
        if (!euler)
            return false;
        start_ = eulerToQuat(*euler);
        end_ = relative() ? glm::normalize(start_ * to_) : to_;
    } else {
        start_ = relative() ? glm::normalize(present * to_) : to_;
        end_ = present;
    }
    set_(start_);
    return true;
}

// ---------------------------------------------------------------- additive

void AdditiveTween::write(const TweenProgress& progress) {
    // Only the difference from the last total is applied. Going from eased 0.25 to 0.6 adds 0.35,
    // and going back from 1 to 0.8 adds -0.2.
    const double total = progress.cycle + static_cast<double>(progress.eased);
    const auto delta = static_cast<float>(total - applied_);
    applied_ = total;
    if (delta != 0)
        apply_(delta);
}

// ---------------------------------------------------------------- jump

JumpTween::JumpTween(Transform& transform, Vec3 to, float power, int32_t jumps, double duration)
    : Tween(duration), transform_(transform), to_(to), power_(power),
      jumps_(std::max(jumps, int32_t{1})) {}

void JumpTween::capture() {
    start_ = transform_.position();
    end_ = relative() ? start_ + to_ : to_;
}

void JumpTween::write(const TweenProgress& progress) {
    const Vec3 offset = (end_ - start_) * static_cast<float>(progress.cycle);
    Vec3 position = tween_values::mix(start_ + offset, end_ + offset, progress.eased);
    // Hops follow linear time while the path follows the ease. With 2 jumps and linear 0.25, the
    // phase is 0.5 and the height 4 * power * 0.25, which is the full power.
    float phase = progress.linear * static_cast<float>(jumps_);
    // At linear 1 the phase wraps to 0, so the last hop lands with no height left over.
    phase -= std::floor(phase);
    position.y += 4 * power_ * phase * (1 - phase);
    transform_.setPosition(position);
}

bool JumpTween::applyFrom(const TweenValue* value) {
    const Vec3 present = transform_.position();
    if (value) {
        const auto start = tween_values::as<Vec3>(*value);
        // Rejected before start_, end_ or the transform is touched, so a mismatch has no effect.
        if (!start)
            return false;
        start_ = *start;
        end_ = relative() ? start_ + to_ : to_;
    } else {
        start_ = relative() ? present + to_ : to_;
        end_ = present;
    }
    transform_.setPosition(start_);
    return true;
}

} // namespace tp
