// Start values of particles: a constant, or a random pick between two ends.
#pragma once

#include <platform/core/fields.h>
#include <platform/maths/random.h>
#include <platform/maths/types.h>

namespace tp {

// Content: a number (constant) or {"min": a, "max": b} (uniform between the two).
struct FloatRange {
    float min = 0;
    float max = 0;

    FloatRange() = default;
    FloatRange(float constant) : min(constant), max(constant) {}
    FloatRange(float low, float high) : min(low), max(high) {}

    bool isConstant() const { return min == max; }
    // Draws nothing for a constant, so adding a random value elsewhere keeps this one's draws.
    float pick(Random& random) const { return isConstant() ? min : random.range(min, max); }
    friend bool operator==(const FloatRange&, const FloatRange&) = default;
};

// Content: a colour (constant) or {"min": colour, "max": colour}, picked by one blend factor
// so the result lies on the line between the two colours.
struct ColorRange {
    Color min;
    Color max;

    ColorRange() = default;
    ColorRange(Color constant) : min(constant), max(constant) {}
    ColorRange(Color low, Color high) : min(low), max(high) {}

    bool isConstant() const { return min == max; }
    Color pick(Random& random) const {
        return isConstant() ? min : lerpColor(min, max, random.value());
    }
    friend bool operator==(const ColorRange&, const ColorRange&) = default;
};

template <>
struct FieldTraits<FloatRange> {
    static void read(const Json& j, FloatRange& out, FieldReader& r);
    static Json write(const FloatRange& v, FieldWriter& w);
    static void copy(FloatRange& dst, const FloatRange& src, Remap&) { dst = src; }
};

template <>
struct FieldTraits<ColorRange> {
    static void read(const Json& j, ColorRange& out, FieldReader& r);
    static Json write(const ColorRange& v, FieldWriter& w);
    static void copy(ColorRange& dst, const ColorRange& src, Remap&) { dst = src; }
};

} // namespace tp
