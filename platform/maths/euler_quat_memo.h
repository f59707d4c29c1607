// eulerToQuat with the last answer kept, for a caller that asks for the same angles step after
// step.
#pragma once

#include <platform/maths/types.h>

#include <cstdint>

namespace tp {

// Converts again only when the angles' bits differ from the last ones, so the answer is always
// the one eulerToQuat would give.
class EulerQuatMemo {
public:
    Quat operator()(Vec3 degrees);
    // How many times eulerToQuat was really called.
    int32_t conversions() const { return conversions_; }

private:
    Vec3 degrees_{0};
    Quat quat_{1, 0, 0, 0};
    bool filled_ = false;
    int32_t conversions_ = 0;
};

} // namespace tp
