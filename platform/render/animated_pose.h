// The small motions that show an object's animator state without skeletal clips.
#pragma once

#include <platform/maths/types.h>

#include <string_view>

namespace tp {

// A small procedural motion drawn on top of an animated object, so its animator state reads at
// a glance without skeletal clips. In the animator object's own axes (x right, y up, z forward).
struct PoseOffset {
    Vec3 translation{0, 0, 0};
    Vec3 eulerDegrees{0, 0, 0}; // applied z, then x, then y

    Mat4 matrix() const;
};

// The offset for an animator state at a normalized time (1 = one pass of the clip). The state
// name is matched case-insensitively by the first key it contains, in this order:
//   "dead", "die", "death"  tip over backwards, -90 degrees about x over the first pass, held
//   "fall"                  sink 0.5 over the first pass, held
//   "jump"                  hop up to 0.5 and back once a pass
//   "attack"                lunge forward to 0.3 and back once a pass
//   "block", "defend"       lean back 15 degrees
//   "hit", "hurt"           recoil back to 0.15 and back once a pass
//   "run"                   bob up to 0.1 twice a pass, lean forward 8 degrees
//   "walk"                  bob up to 0.05 twice a pass
//   "idle"                  breathe up to 0.02 once a pass
// Any other name gives no offset.
PoseOffset animatedPose(std::string_view stateName, float normalizedTime);

} // namespace tp
