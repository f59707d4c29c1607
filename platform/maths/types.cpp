// Mixing colours, and colours from 0 to 255 channels.
#include <platform/maths/types.h>

#include <algorithm>

namespace tp {

namespace {

// Builds and blends colours one channel at a time, clamping out-of-range input instead of
// rejecting it: a channel of 300 gives 1, -5 gives 0 and 51 gives 0.2.
float channelFrom255(int value) {
    return static_cast<float>(std::clamp(value, 0, 255)) / 255.0f;
}

} // namespace

Color lerpColor(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto mix = [t](float from, float to) { return from + (to - from) * t; };
    return Color{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

Color colorFrom255(int r, int g, int b, int a) {
    return Color{channelFrom255(r), channelFrom255(g), channelFrom255(b), channelFrom255(a)};
}

} // namespace tp
