// The arithmetic of the heart and free-gem countdowns: the offline credit and the MM:SS text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace jumping {

struct HeartCredit {
    int32_t hearts = 0;
    float waitLeft = 0;         // seconds until the next heart
    bool countdownRuns = false; // hearts still below the maximum
};

// Hearts after the game was closed for `elapsedSeconds` (none: no stamp stored) with `waitLeft`
// seconds left of the countdown. A clock turned back counts as no time passed, so the wait
// never grows past what was stored; full hearts show no wait.
HeartCredit creditOfflineHearts(std::optional<double> elapsedSeconds, float waitLeft,
                                int32_t hearts, int32_t maxHearts, float interval);

struct FreeGemsCredit {
    float waitLeft = 0;
    bool countdownRuns = false;
};

// The free-gem wait after the game was closed; with no stamp, `current` stays.
FreeGemsCredit creditOfflineFreeGems(std::optional<double> elapsedSeconds, float waitLeft,
                                     float current);

// Seconds as "MM:SS", hours dropped; the seconds round, so 59.6 s reads "00:60".
std::string convertSecToMMSS(float seconds, const std::string& separator = ":");

} // namespace jumping
