// Number and text helpers of the framework.

#include <framework/utilities/cmath.h>
#include <platform/maths/saturating.h>
#include <platform/text/display_format.h>

#include <algorithm>
#include <cmath>

namespace framework {

namespace {

// Holds stateless helpers that turn numbers into angles, percentages and short text, leaving digit
// grouping and rounding to the platform's formatters.
constexpr float kDegreesPerRadian = 57.29578f;

} // namespace

float CMath::GetAngle(tp::Vec3 a, tp::Vec3 b) {
    const double lengths = std::sqrt(static_cast<double>(glm::dot(a, a)) * glm::dot(b, b));
    if (lengths < 1e-15)
        return 0;
    // Rounding can push the quotient just past 1 for parallel vectors, and acos would then return
    // NaN.
    const double cosine = std::clamp(glm::dot(a, b) / lengths, -1.0, 1.0);
    const float angle = static_cast<float>(std::acos(cosine)) * kDegreesPerRadian;
    // The sign is that of the y component of the cross product a x b; exactly opposite vectors
    // give 0 there and so a positive 180.
    return a.z * b.x - a.x * b.z < 0 ? -angle : angle;
}

float CMath::GetPercentage(float value) {
    return 100 / value;
}

int32_t CMath::GetPercentage(int32_t a, int32_t b) {
    return tp::saturateToInt32(static_cast<int64_t>(a) * b / 100);
}

std::string CMath::FormatNumberWithK(double value) {
    // An infinity divided by 1000 stays one: it would add "K"s for ever.
    if (!std::isfinite(value))
        return tp::formatGrouped(value, 0);
    // Each pass takes off three digits and adds one "K": 1234567 becomes 1234.567, which falls
    // through to the grouped form. Negative numbers miss both thresholds and are never shortened.
    if (value >= 100000)
        return FormatNumberWithK(value / 1000) + "K";
    if (value >= 10000)
        return tp::formatAtMostOneDecimal(value / 1000) + "K";
    return tp::formatGrouped(value, 0);
}

std::string CMath::GetIndexPostFix(int32_t n) {
    switch (n) {
    case 1:
        return "1st";
    case 2:
        return "2nd";
    case 3:
        return "3rd";
    default:
        return std::to_string(n) + "th";
    }
}

} // namespace framework
