// One finished round into the six-round window, and the averages when it fills.
#include <jumping/progress/average_window.h>
#include <platform/maths/saturating.h>

#include <cmath>

namespace jumping {

std::optional<RoundAverages> addRoundToAverage(AverageWindow& window, int32_t score, float height) {
    std::optional<RoundAverages> averages;
    window.addTimes = tp::addSaturating(window.addTimes, 1);
    if (window.addTimes > 5) {
        RoundAverages taken;
        taken.height = window.heightTotal / 6;
        // A true ceiling of the quotient, not an integer division.
        taken.score = static_cast<int32_t>(std::ceil(static_cast<double>(window.scoreTotal) / 6));
        averages = taken;
        window = AverageWindow{};
    }
    window.scoreTotal = tp::addSaturating(window.scoreTotal, score);
    window.heightTotal += height;
    return averages;
}

} // namespace jumping
