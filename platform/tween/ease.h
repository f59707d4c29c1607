// The ease curves a tween may play along.
#pragma once

#include <cstdint>

namespace tp {

// Curves that map the time fraction of a tween to its value fraction.
enum class Ease : int32_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;

// t is clamped to [0, 1]; 0 and 1 map exactly to 0 and 1. The Back eases overshoot by
// `overshoot` (OutBack: 1 + (s + 1) u^3 + s u^2 with u = t - 1); the others ignore it.
float evaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

} // namespace tp
