// Sampling a gradient: colour and alpha each blended between the keys around a time.
#include <platform/particles/gradient.h>

#include <algorithm>

namespace tp {

namespace {
// The keys around t: the last key at or before t and the first after it.
template <class Key, class Value, class Blend>
Value sample(const std::vector<Key>& keys, float t, Value none, Value Key::*value, Blend blend) {
    if (keys.empty())
        return none;
    const Key* below = nullptr;
    const Key* above = nullptr;
    for (const Key& key : keys) {
        if (key.time <= t && (!below || key.time >= below->time))
            below = &key;
        if (key.time > t && (!above || key.time < above->time))
            above = &key;
    }
    if (!below)
        return above->*value;
    if (!above)
        return below->*value;
    const float f = (t - below->time) / (above->time - below->time);
    return blend(below->*value, above->*value, f);
}
} // namespace

Color Gradient::evaluate(float time) const {
    const float t = std::clamp(time, 0.0f, 1.0f);
    const Color rgb = sample(colorKeys, t, Color{}, &GradientColorKey::color,
                             [](Color a, Color b, float f) { return lerpColor(a, b, f); });
    const float alpha = sample(alphaKeys, t, 1.0f, &GradientAlphaKey::alpha,
                               [](float a, float b, float f) { return a + (b - a) * f; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

std::string Gradient::check() const {
    auto outside = [](float time) { return !(time >= 0 && time <= 1); };
    for (const auto& key : colorKeys)
        if (outside(key.time))
            return "a colour key time is outside [0, 1]";
    for (const auto& key : alphaKeys)
        if (outside(key.time))
            return "an alpha key time is outside [0, 1]";
    return {};
}

} // namespace tp
