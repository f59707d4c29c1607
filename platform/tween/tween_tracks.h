// The kinds of tween behind the functions of tweens.h: each knows how to read its start, write
// a point of its way and take a start value from from().
#pragma once

#include <platform/maths/types.h>
#include <platform/tween/tween.h>

#include <functional>
#include <optional>

namespace tp {

class Transform;

namespace tween_values {

// Interpolation that gives a at t = 0 and b at t = 1 exactly.
inline float mix(float a, float b, float t) {
    return a * (1 - t) + b * t;
}
inline Vec3 mix(Vec3 a, Vec3 b, float t) {
    return a * (1 - t) + b * t;
}
Color mix(Color a, Color b, float t);

inline float add(float a, float b) {
    return a + b;
}
inline Vec3 add(Vec3 a, Vec3 b) {
    return a + b;
}
Color add(Color a, Color b);

inline float subtract(float a, float b) {
    return a - b;
}
inline Vec3 subtract(Vec3 a, Vec3 b) {
    return a - b;
}
Color subtract(Color a, Color b);

inline float times(float a, float k) {
    return a * k;
}
inline Vec3 times(Vec3 a, float k) {
    return a * k;
}
Color times(Color a, float k);

// The value of the type asked for, a float widened to a uniform Vec3; nothing on a mismatch.
template <class T>
std::optional<T> as(const TweenValue& value);
template <>
std::optional<float> as<float>(const TweenValue& value);
template <>
std::optional<Vec3> as<Vec3>(const TweenValue& value);
template <>
std::optional<Color> as<Color>(const TweenValue& value);

} // namespace tween_values

// From a start read on the first step to an end value, by get and set.
template <class T>
class ValueTween final : public Tween {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T to, double duration)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), to_(to), start_(to),
          end_(to) {}

protected:
    void capture() override {
        start_ = get_();
        end_ = relative() ? tween_values::add(start_, to_) : to_;
    }
    void write(const TweenProgress& progress) override {
        using namespace tween_values;
        if (progress.cycle == 0) {
            set_(mix(start_, end_, progress.eased));
            return;
        }
        const T offset = times(subtract(end_, start_), static_cast<float>(progress.cycle));
        set_(mix(add(start_, offset), add(end_, offset), progress.eased));
    }
    bool applyFrom(const TweenValue* value) override {
        const T present = get_();
        if (value) {
            const std::optional<T> start = tween_values::as<T>(*value);
            if (!start)
                return false;
            start_ = *start;
            end_ = relative() ? tween_values::add(start_, to_) : to_;
        } else {
            start_ = relative() ? tween_values::add(present, to_) : to_;
            end_ = present;
        }
        set_(start_);
        return true;
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T to_;
    T start_;
    T end_;
};

// The shortest way between two orientations; Back eases overshoot along the same arc.
class SlerpTween final : public Tween {
public:
    SlerpTween(std::function<Quat()> get, std::function<void(Quat)> set, Vec3 toEuler,
               double duration);

protected:
    void capture() override;
    void write(const TweenProgress& progress) override;
    bool applyFrom(const TweenValue* value) override;

private:
    std::function<Quat()> get_;
    std::function<void(Quat)> set_;
    Quat to_;
    Quat start_{1, 0, 0, 0};
    Quat end_{1, 0, 0, 0};
};

// Adds its share of a total change each step to whatever the target holds then, so several
// run together on one property; `apply` gets the fraction of the total to add (negative when
// going back).
class AdditiveTween final : public Tween {
public:
    AdditiveTween(std::function<void(float)> apply, double duration)
        : Tween(duration), apply_(std::move(apply)) {}

protected:
    void capture() override { applied_ = 0; }
    void write(const TweenProgress& progress) override;

private:
    std::function<void(float)> apply_;
    double applied_ = 0;
};

// World position along the eased straight line plus 4 h f (1 - f) of height, f the time
// fraction of the current jump.
class JumpTween final : public Tween {
public:
    JumpTween(Transform& transform, Vec3 to, float power, int32_t jumps, double duration);

protected:
    void capture() override;
    void write(const TweenProgress& progress) override;
    bool applyFrom(const TweenValue* value) override;

private:
    Transform& transform_;
    Vec3 to_;
    float power_;
    int32_t jumps_;
    Vec3 start_{0, 0, 0};
    Vec3 end_{0, 0, 0};
};

// Writes nothing: a delay with a completion callback.
class DelayedCallTween final : public Tween {
public:
    DelayedCallTween() : Tween(0) {}
};

} // namespace tp
