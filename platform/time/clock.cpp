// The system and manual clocks, ISO text read as a manual clock, and the process's clock.
#include <platform/text/strings.h>
#include <platform/time/clock.h>

#include <chrono>
#include <cmath>
#include <ctime>

namespace tp {

namespace {

// Supplies the current time through a replaceable process-wide clock and converts instants to
// local wall time using the clock's present offset. The slot is filled with a system clock on
// first use. ISO text is read by small steps that each consume the front of a shared view, so
// their order follows the written format and whatever remains at the end is an error.
std::unique_ptr<Clock>& processClockSlot() {
    static std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
    return clock;
}

// Reads exactly `count` ASCII digits from the front of text.
std::optional<int32_t> takeDigits(std::string_view& text, size_t count) {
    // On failure the view is left as it was; characters are removed only after all of them have
    // proved to be digits.
    if (text.size() < count) {
        return std::nullopt;
    }
    int32_t value = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    text.remove_prefix(count);
    return value;
}

bool takeChar(std::string_view& text, char expected) {
    if (text.empty() || text.front() != expected) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

// A fraction of a second as ticks; digits past the seventh are dropped.
std::optional<int64_t> takeFraction(std::string_view& text) {
    // A missing fraction is a valid zero, while a point with no digit after it is refused below.
    if (!takeChar(text, '.')) {
        return 0;
    }
    int64_t ticks = 0;
    int64_t scale = kTicksPerSecond;
    size_t digits = 0;
    while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        // Each digit is worth a tenth of the one before, so ".25" adds two tenths and five
        // hundredths of kTicksPerSecond. Once the division reaches zero, further digits are
        // consumed but add nothing.
        scale /= 10;
        ticks += (text.front() - '0') * scale;
        text.remove_prefix(1);
        ++digits;
    }
    if (digits == 0) {
        return std::nullopt;
    }
    return ticks;
}

// "Z", "+hh:mm", "-hh:mm", "+hhmm" or nothing, as seconds east of UTC.
std::optional<int32_t> takeOffset(std::string_view& text) {
    if (text.empty()) {
        return 0;
    }
    if (takeChar(text, 'Z')) {
        return 0;
    }
    int32_t sign = 0;
    if (takeChar(text, '+')) {
        sign = 1;
    } else if (takeChar(text, '-')) {
        sign = -1;
    } else {
        return std::nullopt;
    }
    std::optional<int32_t> hours = takeDigits(text, 2);
    // The result is ignored because the colon is optional: "+09:30" and "+0930" both give 9 * 3600
    // + 30 * 60 = 34200.
    takeChar(text, ':');
    std::optional<int32_t> minutes = takeDigits(text, 2);
    if (!hours || !minutes || *hours > 23 || *minutes > 59) {
        return std::nullopt;
    }
    return sign * (*hours * 3600 + *minutes * 60);
}

} // namespace

DateTime Clock::utcNow() const {
    return DateTime{utcNowTicks(), false};
}

DateTime Clock::localNow() const {
    return DateTime{utcNowTicks(), true};
}

CivilTime Clock::localCivil(DateTime date) const {
    return civilFromTicks(date.utcTicks +
                          static_cast<int64_t>(localOffsetSeconds()) * kTicksPerSecond);
}

// Compares wall dates, not elapsed time: at +09:00, 14:59 and 15:01 UTC on one day fall on either
// side of local midnight and give false.
bool Clock::sameLocalDate(DateTime a, DateTime b) const {
    CivilTime first = localCivil(a);
    CivilTime second = localCivil(b);
    return first.year == second.year && first.month == second.month && first.day == second.day;
}

int64_t SystemClock::utcNowTicks() const {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    // floor rounds toward the past even before 1970, where a plain duration_cast would round
    // toward zero.
    auto sinceEpoch =
        std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return kUnixEpochTicks + sinceEpoch.count();
}

int32_t SystemClock::localOffsetSeconds() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return 0;
    }
    // The local fields read back as if they were UTC differ from now by the offset.
    std::time_t localAsUtc = timegm(&local);
    return static_cast<int32_t>(static_cast<int64_t>(localAsUtc) - static_cast<int64_t>(now));
}

void ManualClock::advanceSeconds(double seconds) {
    // Rounded to the nearest tick, since a step such as 0.1 has no exact binary form and
    // truncating could lose a tick.
    utcTicks_ += static_cast<int64_t>(std::llround(seconds * kTicksPerSecond));
}

std::optional<ManualClock> parseIsoClock(std::string_view text) {
    text = trim(text);
    CivilTime civil;
    std::optional<int32_t> year = takeDigits(text, 4);
    // Each step runs only if the one before matched, so a day that was read implies a year and a
    // month, and the dereferences below rely on that.
    bool dateOk = year && takeChar(text, '-');
    std::optional<int32_t> month = dateOk ? takeDigits(text, 2) : std::nullopt;
    dateOk = month && takeChar(text, '-');
    std::optional<int32_t> day = dateOk ? takeDigits(text, 2) : std::nullopt;
    if (!day) {
        return std::nullopt;
    }
    civil.year = *year;
    civil.month = *month;
    civil.day = *day;

    int64_t fractionTicks = 0;
    int32_t offsetSeconds = 0;
    if (!text.empty()) {
        if (!takeChar(text, 'T')) {
            return std::nullopt;
        }
        std::optional<int32_t> hour = takeDigits(text, 2);
        bool timeOk = hour && takeChar(text, ':');
        std::optional<int32_t> minute = timeOk ? takeDigits(text, 2) : std::nullopt;
        timeOk = minute && takeChar(text, ':');
        std::optional<int32_t> second = timeOk ? takeDigits(text, 2) : std::nullopt;
        if (!second) {
            return std::nullopt;
        }
        civil.hour = *hour;
        civil.minute = *minute;
        civil.second = *second;
        std::optional<int64_t> fraction = takeFraction(text);
        // Anything left after the offset refuses the whole text, as does a malformed fraction.
        std::optional<int32_t> offset = fraction ? takeOffset(text) : std::nullopt;
        if (!offset || !text.empty()) {
            return std::nullopt;
        }
        fractionTicks = *fraction;
        offsetSeconds = *offset;
    }

    // The fields were checked only for being digits; a civil time that ticksFromCivil refuses ends
    // here.
    std::optional<int64_t> wallTicks = ticksFromCivil(civil);
    if (!wallTicks) {
        return std::nullopt;
    }
    // The written time is local, so the offset is subtracted: 08:00 at +09:00 is 23:00 UTC the day
    // before.
    int64_t utcTicks =
        *wallTicks + fractionTicks - static_cast<int64_t>(offsetSeconds) * kTicksPerSecond;
    // Checked after the offset is applied, because it can push a valid wall time past either end
    // of the range.
    if (utcTicks < 0 || utcTicks > kMaxTicks) {
        return std::nullopt;
    }
    return ManualClock(utcTicks, offsetSeconds);
}

Clock& processClock() {
    return *processClockSlot();
}

// Replacing the clock destroys the previous one, so a reference obtained earlier from processClock
// must not be used afterwards.
void setProcessClock(std::unique_ptr<Clock> clock) {
    processClockSlot() = clock ? std::move(clock) : std::make_unique<SystemClock>();
}

} // namespace tp
