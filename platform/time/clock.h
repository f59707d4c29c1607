// The source of now: the system's clock, a manual one for tests and scripts, and the process's.
#pragma once

#include <platform/time/ticks.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace tp {

// The source of "now", swapped for a ManualClock in tests and scripted runs.
class Clock {
public:
    virtual ~Clock() = default;

    virtual int64_t utcNowTicks() const = 0;
    // Local time minus universal time, in seconds, as the clock sees it now.
    virtual int32_t localOffsetSeconds() const = 0;

    DateTime utcNow() const;
    // The same instant as utcNow, marked local.
    DateTime localNow() const;
    // The wall-clock reading of the instant under the current offset; a change of offset
    // since (daylight saving) is not looked back at.
    CivilTime localCivil(DateTime date) const;
    bool sameLocalDate(DateTime a, DateTime b) const;
};

class SystemClock : public Clock {
public:
    int64_t utcNowTicks() const override;
    int32_t localOffsetSeconds() const override;
};

class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t utcTicks, int32_t offsetSeconds = 0)
        : utcTicks_(utcTicks), offsetSeconds_(offsetSeconds) {}

    int64_t utcNowTicks() const override { return utcTicks_; }
    int32_t localOffsetSeconds() const override { return offsetSeconds_; }

    // Negative moves the clock back, as a user changing the device time would.
    void advanceSeconds(double seconds);
    void setUtcTicks(int64_t utcTicks) { utcTicks_ = utcTicks; }

private:
    int64_t utcTicks_;
    int32_t offsetSeconds_;
};

// "2026-12-30T08:00:00Z", "2026-12-30T08:00:00+09:00" (also "+0900"), "2026-12-30T08:00:00"
// (UTC) or "2026-12-30" (midnight UTC); seconds may carry a fraction, kept to the tick. The
// clock stands at that instant with the offset written, else 0.
std::optional<ManualClock> parseIsoClock(std::string_view text);

// The clock the whole process reads; a SystemClock until replaced. Passing null restores one.
Clock& processClock();
void setProcessClock(std::unique_ptr<Clock> clock);

} // namespace tp
