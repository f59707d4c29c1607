// The stand-in for an outside package's character controller, keeping only the gravity direction.
#pragma once

#include <platform/core/component.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>

namespace framework {

// Stands in for the character-motion controller of an outside package: it only keeps the
// gravity direction it was last given, so content that pairs it with Gravity loads and runs.
class CharacterMovement : public tp::Component {
public:
    static void describe(tp::TypeDecl<CharacterMovement>& d) {
        d.state("gravityDirection", &CharacterMovement::gravityDirection_);
    }

    void RotateGravity(tp::Vec3 upDirection) { gravityDirection_ = upDirection; }
    tp::Vec3 gravityDirection() const { return gravityDirection_; }

private:
    tp::Vec3 gravityDirection_{0, 1, 0};
};

} // namespace framework
