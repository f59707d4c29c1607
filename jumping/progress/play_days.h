// The play-day streak and the fresh-day test, on the stamp the game leaves when it saves.
#pragma once

#include <platform/time/clock.h>
#include <platform/time/ticks.h>

#include <cstdint>
#include <optional>

namespace jumping {

struct PlayDaysChange {
    int32_t playGameDays = 1;
    // The next calendar day of a streak: today's daily reward has not been shown yet.
    bool clearRewardShown = false;
};

// The streak after a start at `now`, given the stamp of the last save (none on a first run).
// The same local date changes nothing; a later date one whole day on or less adds a day, more
// than that starts again at 1. A clock set back before the stamp changes nothing, so moving
// the date back and forth earns no extra days.
PlayDaysChange playDaysAtStart(std::optional<tp::DateTime> lastOff, tp::DateTime now,
                               int32_t playGameDays, const tp::Clock& clock);

// True when `now` falls on another local date than the stamp, or on the same date while no
// try characters were stored today; false without a stamp.
bool isFreshDayAt(std::optional<tp::DateTime> lastOff, tp::DateTime now, bool tryListStored,
                  const tp::Clock& clock);

} // namespace jumping
