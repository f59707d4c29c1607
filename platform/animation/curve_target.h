// The declared number field that an animation curve writes each step.
#pragma once

#include <platform/animation/animator_controller.h>
#include <platform/core/component.h>
#include <platform/core/handle.h>

#include <string>

namespace tp {

class GameObject;
struct FieldInfo;

// Where a curve writes: a declared int or float field of a component on the animator's object.
// Writes go through the field's own content reader with a number in JSON, so the field keeps
// its declared range checks and no second setter has to be declared beside each field.
class CurveTarget {
public:
    CurveTarget() = default;

    // Finds the first component of the curve's type on the object; on failure `problem` says why.
    static CurveTarget find(const GameObject& object, const AnimationCurve& curve,
                            std::string& problem);

    // False once the component is destroyed (or when it was never found).
    bool alive() const { return component_ && field_ != nullptr; }
    // Whole-number fields get the value rounded to the nearest. False when the target is gone
    // or the field refuses the value (a negative number for an unsigned field).
    bool write(float value) const;

private:
    Handle<Component> component_;
    const FieldInfo* field_ = nullptr;
    bool integer_ = false;
};

} // namespace tp
