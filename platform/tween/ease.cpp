// The ease curves: sine, quad, cubic and the rest, with back, elastic and bounce.
#include <platform/tween/ease.h>

#include <cmath>
#include <numbers>

namespace tp {
namespace {

// Maps a time fraction to a value fraction with one closed formula per curve, keeping no state
// between calls. evaluateEase() settles the ends first, so the formulas see only t strictly
// between 0 and 1, and hands the bounce to outBounce().
constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of equal steepness, each shifted so that it meets its neighbour at 1. As n = d *
// d, the first reaches 1 at t = 1 / d; the second is half a unit of 1 / d from its centre there,
// giving 0.25 + 0.75 = 1.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

} // namespace

float evaluateEase(Ease ease, float t, float overshoot) {
    // Written as a negation so that NaN also returns 0. The exact ends matter because some
    // formulas miss them: InExpo would give 2^-10 at 0 and OutExpo 1 - 2^-10 at 1.
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    const float s = overshoot;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return (1 - std::cos(kPi * t)) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = 1 - t;
        return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f)
            return 4 * t * t * t;
        const float u = 2 - 2 * t;
        return 1 - u * u * u / 2;
    }
    case Ease::InExpo:
        return std::exp2(10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
    case Ease::InBack:
        // Negative while t < s / (s + 1). With the default overshoot that is t below about 0.63,
        // dipping to about -0.1.
        return (s + 1) * t * t * t - s * t * t;
    case Ease::OutBack: {
        const float u = t - 1;
        return 1 + (s + 1) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
        // The usual scaling keeps each half's overshoot like that of the single-sided curve.
        const float s2 = s * 1.525f;
        // Both halves give 0.5 at t = 0.5 whatever the overshoot: u is 1 in the first and -1 in
        // the second, and the s2 terms cancel.
        if (t < 0.5f) {
            const float u = 2 * t;
            return u * u * ((s2 + 1) * u - s2) / 2;
        }
        const float u = 2 * t - 2;
        return (u * u * ((s2 + 1) * u + s2) + 2) / 2;
    }
    case Ease::OutBounce:
        return outBounce(t);
    }
    // Reached only by a value outside the enumerators, which then plays as linear.
    return t;
}

} // namespace tp
