// The offline credit of hearts and free gems, and the countdown text.
#include <jumping/levels/life_timers.h>
#include <platform/text/display_format.h>

#include <algorithm>
#include <cmath>

namespace jumping {

// Works out how far the heart and free-gem countdowns ran while the game was closed, and formats a
// wait as text. Nothing is stored here: callers pass the saved values in and apply the result.
HeartCredit creditOfflineHearts(std::optional<double> elapsedSeconds, float waitLeft,
                                int32_t hearts, int32_t maxHearts, float interval) {
    // A missing stamp fills the hearts rather than leaving them as they were.
    if (!elapsedSeconds || hearts >= maxHearts || interval <= 0)
        return {maxHearts, 0, false};
    const double elapsed = std::max(*elapsedSeconds, 0.0);
    double wait = 0;
    int64_t gained = 0;
    if (waitLeft <= elapsed) {
        const double beyond = elapsed - waitLeft;
        // With interval 600, waitLeft 100 and 1400 s elapsed, beyond is 1300: 2 + 1 = 3 hearts,
        // and 600 - 100 = 500 s remain.
        gained = static_cast<int64_t>(std::trunc(beyond / interval)) + 1;
        wait = interval - std::fmod(beyond, static_cast<double>(interval));
    } else {
        wait = waitLeft - elapsed;
    }
    // Added in 64 bits so the sum cannot overflow before the cap.
    const int64_t total = static_cast<int64_t>(hearts) + gained;
    if (total >= maxHearts)
        return {maxHearts, 0, false};
    return {static_cast<int32_t>(total), static_cast<float>(wait), true};
}

FreeGemsCredit creditOfflineFreeGems(std::optional<double> elapsedSeconds, float waitLeft,
                                     float current) {
    if (!elapsedSeconds)
        return {current, false};
    const double elapsed = std::max(*elapsedSeconds, 0.0);
    if (waitLeft <= elapsed)
        return {0, false};
    return {static_cast<float>(waitLeft - elapsed), true};
}

std::string convertSecToMMSS(float seconds, const std::string& separator) {
    // 3725 s leaves 125 and reads "02:05".
    const double s = std::fmod(static_cast<double>(seconds), 3600.0);
    const double minutes = std::floor(s / 60.0);
    return tp::formatTwoDigits(minutes) + separator + tp::formatTwoDigits(std::fmod(s, 60.0));
}

} // namespace jumping
