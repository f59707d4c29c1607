// The last Euler angles converted to a quaternion, and their quaternion.
#include <platform/maths/euler_quat_memo.h>
#include <platform/maths/rotation.h>
#include <platform/maths/same_bits.h>

namespace tp {

Quat EulerQuatMemo::operator()(Vec3 degrees) {
    if (filled_ && sameBits(degrees, degrees_))
        return quat_;
    degrees_ = degrees;
    quat_ = eulerToQuat(degrees);
    filled_ = true;
    ++conversions_;
    return quat_;
}

} // namespace tp
