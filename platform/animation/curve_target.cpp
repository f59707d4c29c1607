// Finding the field a curve writes, and writing a number into it through its content reader.
#include <platform/animation/curve_target.h>
#include <platform/core/component_registry.h>
#include <platform/core/game_object.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tp {

namespace {

// Number fields never reach for objects, templates or assets.
class NumberReader final : public FieldReader {
public:
    // The FieldError thrown here is caught in CurveTarget::write, which then returns false.
    void readObject(const Json&, std::function<void(GameObject*)>) override {
        throw FieldError("a curve writes numbers only");
    }
    void checkTemplate(const std::string&) override {
        throw FieldError("a curve writes numbers only");
    }
};

class NumberWriter final : public FieldWriter {
public:
    // Null is not a number, so a field that writes through this is refused by find.
    Json writeObject(const GameObject*) override { return nullptr; }
};

} // namespace

// On failure sets problem and returns the target with nothing assigned; on success problem is left
// untouched.
CurveTarget CurveTarget::find(const GameObject& object, const AnimationCurve& curve,
                              std::string& problem) {
    CurveTarget target;
    const ComponentType* type = ComponentRegistry::instance().find(curve.component);
    if (!type) {
        problem = "no component type \"" + curve.component + "\"";
        return target;
    }
    Component* component = object.getComponent(*type);
    if (!component) {
        problem = "the object has no " + curve.component;
        return target;
    }
    const FieldInfo* field = type->findField(curve.field);
    if (!field) {
        problem = curve.component + " declares no field \"" + curve.field + "\"";
        return target;
    }
    // The declared type shows in what the field writes: whole numbers for ints and enums.
    NumberWriter writer;
    const Json current = field->write(component, writer);
    if (!current.is_number()) {
        problem = curve.component + "." + curve.field + " is not an int or float field";
        return target;
    }
    target.component_ = component;
    target.field_ = field;
    // Remembered so that write hands the field's reader the same kind of number the field
    // produces.
    target.integer_ = current.is_number_integer();
    return target;
}

// Returns false when there is no component or field, or when the field's reader refuses the
// number.
bool CurveTarget::write(float value) const {
    Component* component = component_.get();
    if (!component || !field_)
        return false;
    Json json;
    if (integer_) {
        constexpr double kLow = std::numeric_limits<int32_t>::min();
        constexpr double kHigh = std::numeric_limits<int32_t>::max();
        // Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3, and 3e9 is held at
        // 2147483647. Clamping in double is exact, since float cannot represent that limit, and it
        // must come before the cast, which is undefined out of range.
        json =
            static_cast<int32_t>(std::clamp(std::round(static_cast<double>(value)), kLow, kHigh));
    } else {
        json = value;
    }
    NumberReader reader;
    try {
        field_->read(component, json, reader);
    } catch (const FieldError&) {
        return false;
    }
    // Called only after a successful read, so a refused number does not notify the component.
    component->onFieldsWritten();
    return true;
}

} // namespace tp
