// A component that keeps the direction its object last moved in.
#pragma once

#include <platform/core/component.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>

namespace framework {

// Keeps the unit direction of the object's last frame of motion in velocity (zero when it did
// not move). Frames of no game time are skipped.
class KinematicVelocity : public tp::Component {
public:
    tp::Vec3 velocity{0, 0, 0};

    static void describe(tp::TypeDecl<KinematicVelocity>& d) {
        d.field("velocity", &KinematicVelocity::velocity);
    }

    void start() override;
    void update() override;

private:
    tp::Vec3 framePosition{0, 0, 0};
    tp::Vec3 lastPosition{0, 0, 0};
};

} // namespace framework
