// Points in time as ticks: dates, their stored text, spans between them and civil time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Points in time as 100-ns ticks since 0001-01-01T00:00:00 UTC on the proleptic Gregorian
// calendar.

namespace tp {

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// 9999-12-31T23:59:59.9999999, the last tick a four-digit year reaches.
inline constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

// Rounded to the nearest tick and clamped to [0, kMaxTicks]; NaN gives the Unix epoch.
int64_t ticksFromUnixSeconds(double seconds);
double unixSecondsFromTicks(int64_t ticks);

// A point in time. `local` only records that it was taken or stored as a local time; utcTicks
// is always the universal instant.
struct DateTime {
    int64_t utcTicks = 0;
    bool local = false;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// The stored text: a universal time is the decimal text of its ticks; a local time is its
// universal ticks with bit 63 set, read as a signed 64-bit number, so its text is negative.
// Ticks outside the low 62 bits are dropped.
std::string encodeDate(DateTime date);

// The inverse of encodeDate. "0", an empty text and anything that is not a 64-bit integer mean
// no date. Ticks are the low 62 bits and bit 63 marks a local time; bit 62 is ignored.
std::optional<DateTime> decodeDate(std::string_view text);

// Both on universal ticks, to minus from.
double secondsBetween(DateTime from, DateTime to);
// Truncated toward zero.
int32_t wholeDaysBetween(DateTime from, DateTime to);

struct CivilTime {
    int32_t year = 1;
    int32_t month = 1;
    int32_t day = 1;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;

    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

// Parts below a second are dropped.
CivilTime civilFromTicks(int64_t ticks);
// nullopt unless year is 1..9999, the month and day exist (leap years counted) and the time of
// day is 00:00:00..23:59:59.
std::optional<int64_t> ticksFromCivil(const CivilTime& civil);

} // namespace tp
