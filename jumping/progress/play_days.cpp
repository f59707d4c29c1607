// The streak's day count at a start and the fresh-day test, both on the local calendar.
#include <jumping/progress/play_days.h>
#include <platform/maths/saturating.h>

namespace jumping {

// Compares the last save's stamp with the present start, taking dates from the local calendar and
// order from UTC ticks. Neither function stores anything; the caller applies the answer.
PlayDaysChange playDaysAtStart(std::optional<tp::DateTime> lastOff, tp::DateTime now,
                               int32_t playGameDays, const tp::Clock& clock) {
    PlayDaysChange change{playGameDays, false};
    if (!lastOff || clock.sameLocalDate(*lastOff, now) || now.utcTicks < lastOff->utcTicks)
        return change;
    // 47 hours is one whole day, so the streak goes on; 48 hours restarts it.
    if (tp::wholeDaysBetween(*lastOff, now) > 1) {
        change.playGameDays = 1;
    } else {
        change.playGameDays = tp::addSaturating(playGameDays, 1);
        change.clearRewardShown = true;
    }
    return change;
}

bool isFreshDayAt(std::optional<tp::DateTime> lastOff, tp::DateTime now, bool tryListStored,
                  const tp::Clock& clock) {
    if (!lastOff)
        return false;
    if (!clock.sameLocalDate(*lastOff, now))
        return true;
    return !tryListStored;
}

} // namespace jumping
