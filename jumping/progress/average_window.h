// The running window behind the six-round average score and tower height.
#pragma once

#include <cstdint>
#include <optional>

namespace jumping {

struct AverageWindow {
    int32_t addTimes = 0;   // rounds counted since the last average
    int32_t scoreTotal = 0; // their scores
    float heightTotal = 0;  // their tower heights
};

struct RoundAverages {
    int32_t score = 0;
    float height = 0;
};

// Counts one finished round. When the count passes five the averages are taken over the rounds
// already summed (divided by six, the score rounded up) and the window restarts before this
// round is added, so the first averages cover five rounds and every later one six.
std::optional<RoundAverages> addRoundToAverage(AverageWindow& window, int32_t score, float height);

} // namespace jumping
