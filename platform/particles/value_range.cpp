// Reading and writing ranges as content: a number, or its two ends.
#include <platform/particles/value_range.h>

namespace tp {

namespace {
// {"min": ..., "max": ...} with nothing else; FieldError names what is wrong.
template <class T>
void readMinMax(const Json& j, T& min, T& max, FieldReader& r) {
    // Extra keys are looked for before missing ones, so {"min": 1, "mx": 2} is reported as the
    // unknown key "mx", which points at the typo.
    for (const auto& [key, value] : j.items())
        if (key != "min" && key != "max")
            throw FieldError("unknown key \"" + key + "\" (expected \"min\" and \"max\")");
    if (!j.contains("min") || !j.contains("max"))
        throw FieldError("expected both \"min\" and \"max\"");
    FieldTraits<T>::read(j["min"], min, r);
    FieldTraits<T>::read(j["max"], max, r);
}
} // namespace

void FieldTraits<FloatRange>::read(const Json& j, FloatRange& out, FieldReader& r) {
    // Only an object is read as two ends; anything else goes to the float reader, which gives a
    // range whose ends are equal.
    if (j.is_object()) {
        readMinMax(j, out.min, out.max, r);
        return;
    }
    float constant = 0;
    FieldTraits<float>::read(j, constant, r);
    out = FloatRange(constant);
}

Json FieldTraits<FloatRange>::write(const FloatRange& v, FieldWriter&) {
    // Equal ends go out as the bare number: a range read from {"min": 3, "max": 3} is written as
    // 3, and read turns that back into the same range.
    if (v.isConstant())
        return v.min;
    return Json{{"min", v.min}, {"max", v.max}};
}

void FieldTraits<ColorRange>::read(const Json& j, ColorRange& out, FieldReader& r) {
    // An object means two ends here, so any other JSON is left to the Color reader.
    if (j.is_object()) {
        readMinMax(j, out.min, out.max, r);
        return;
    }
    Color constant;
    FieldTraits<Color>::read(j, constant, r);
    out = ColorRange(constant);
}

Json FieldTraits<ColorRange>::write(const ColorRange& v, FieldWriter& w) {
    if (v.isConstant())
        return FieldTraits<Color>::write(v.min, w);
    return Json{{"min", FieldTraits<Color>::write(v.min, w)},
                {"max", FieldTraits<Color>::write(v.max, w)}};
}

} // namespace tp
