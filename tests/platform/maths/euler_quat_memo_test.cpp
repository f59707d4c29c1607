// The kept Euler conversion: the same answer as converting afresh, converted only for new bits.
#include <platform/maths/euler_quat_memo.h>
#include <platform/maths/rotation.h>
#include <platform/maths/same_bits.h>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace tp {
namespace {

TEST(EulerQuatMemo, ConvertsOnlyAnglesWhoseBitsAreNew) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Step {
        Vec3 degrees;
        int32_t conversionsAfter;
    };
    // A -0 turns the result's signs, so it is not the +0 kept; a NaN is its own bits.
    const std::vector<Step> steps = {
        {{0, 90, 0}, 1},     {{0, 90, 0}, 1},  {{0, 90.00001f, 0}, 2}, {{0, 90, 0}, 3},
        {{-0.0f, 90, 0}, 4}, {{nan, 0, 0}, 5}, {{nan, 0, 0}, 5},
    };
    EulerQuatMemo memo;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.degrees.x << " " << step.degrees.y);
        const Quat kept = memo(step.degrees);
        const Quat fresh = eulerToQuat(step.degrees);
        EXPECT_TRUE(sameBits(kept, fresh));
        EXPECT_EQ(memo.conversions(), step.conversionsAfter);
    }
}

} // namespace
} // namespace tp
