// Ticks converted to and from Unix seconds, civil dates and their stored text.
#include <platform/text/number_text.h>
#include <platform/time/ticks.h>

#include <chrono>
#include <cmath>

namespace tp {

namespace {

// Converts 100-ns tick counts to and from Unix seconds, stored decimal text and calendar fields.
// The conversions are stateless and work in integers where they can, using double only for Unix
// seconds and spans. Calendar work splits a tick count into a day number and a second of the day,
// then lets std::chrono map days to dates. Stored text packs the local flag into bit 63 above the
// low 62 bits of ticks, which are wide enough for kMaxTicks.
constexpr uint64_t kLocalBit = uint64_t{1} << 63u;
constexpr uint64_t kTicksMask = (uint64_t{1} << 62u) - 1;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = kUnixEpochTicks / kTicksPerDay;

// Floor division, so a tick before midnight belongs to the day before.
int64_t floorDiv(int64_t value, int64_t divisor) {
    // C++ division truncates toward zero, so a negative value with a remainder needs one less: -1
    // tick over a day gives quotient 0 and becomes day -1.
    int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

} // namespace

int64_t ticksFromUnixSeconds(double seconds) {
    if (std::isnan(seconds)) {
        return kUnixEpochTicks;
    }
    constexpr double kMinSeconds = -static_cast<double>(kUnixEpochTicks / kTicksPerSecond);
    constexpr double kMaxSeconds =
        static_cast<double>((kMaxTicks - kUnixEpochTicks) / kTicksPerSecond);
    // These two limits also keep the later cast of `whole` to int64_t within range, infinities
    // included.
    if (seconds <= kMinSeconds) {
        return 0;
    }
    if (seconds >= kMaxSeconds + 1) {
        return kMaxTicks;
    }
    // Whole seconds apart from the fraction: seconds * 1e7 would pass 2^53 and lose ticks.
    double whole = std::floor(seconds);
    // floor() makes the fraction non-negative even before 1970: -0.25 s splits into -1 and 0.75,
    // giving -10,000,000 + 7,500,000 = -2,500,000 ticks from the epoch. A fraction that rounds up
    // to 10,000,000 simply carries into the next second.
    auto fractionTicks = static_cast<int64_t>(std::llround((seconds - whole) * kTicksPerSecond));
    int64_t ticks = kUnixEpochTicks + static_cast<int64_t>(whole) * kTicksPerSecond + fractionTicks;
    return ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks);
}

// Whole seconds and remainder are converted apart, and both take the sign of the difference, so
// -2,500,000 ticks give 0 + -0.25. Near 1.7e9 seconds neighbouring doubles are about 2.4e-7 s
// apart, wider than a tick, so a round trip need not return the same tick.
double unixSecondsFromTicks(int64_t ticks) {
    int64_t sinceEpoch = ticks - kUnixEpochTicks;
    int64_t whole = sinceEpoch / kTicksPerSecond;
    int64_t fraction = sinceEpoch % kTicksPerSecond;
    return static_cast<double>(whole) +
           static_cast<double>(fraction) / static_cast<double>(kTicksPerSecond);
}

std::string encodeDate(DateTime date) {
    uint64_t bits = static_cast<uint64_t>(date.utcTicks) & kTicksMask;
    if (date.local) {
        bits |= kLocalBit;
    }
    // With bit 63 set the signed reading is negative: local tick 5 is written as
    // -9223372036854775803.
    return std::to_string(static_cast<int64_t>(bits));
}

std::optional<DateTime> decodeDate(std::string_view text) {
    std::optional<int64_t> stored = parseInt64(text);
    // Only the whole number is compared with zero, so a local time at tick 0 still counts as a
    // date because its bit 63 is set.
    if (!stored || *stored == 0) {
        return std::nullopt;
    }
    auto bits = static_cast<uint64_t>(*stored);
    return DateTime{static_cast<int64_t>(bits & kTicksMask), (bits & kLocalBit) != 0};
}

double secondsBetween(DateTime from, DateTime to) {
    return static_cast<double>(to.utcTicks - from.utcTicks) / static_cast<double>(kTicksPerSecond);
}

// 36 hours give 1 and -36 hours give -1, unlike floorDiv(), which would round the second to -2.
int32_t wholeDaysBetween(DateTime from, DateTime to) {
    return static_cast<int32_t>((to.utcTicks - from.utcTicks) / kTicksPerDay);
}

CivilTime civilFromTicks(int64_t ticks) {
    using namespace std::chrono;
    int64_t dayNumber = floorDiv(ticks, kTicksPerDay);
    // Because the day was floored, this lies in 0..86399 for negative ticks too: tick -1 is second
    // 86399 of the day before.
    int64_t secondOfDay = (ticks - dayNumber * kTicksPerDay) / kTicksPerSecond;
    year_month_day date{sys_days{days{dayNumber - kUnixEpochDays}}};
    return CivilTime{
        static_cast<int32_t>(int{date.year()}),      static_cast<int32_t>(unsigned{date.month()}),
        static_cast<int32_t>(unsigned{date.day()}),  static_cast<int32_t>(secondOfDay / 3600),
        static_cast<int32_t>(secondOfDay / 60 % 60), static_cast<int32_t>(secondOfDay % 60)};
}

std::optional<int64_t> ticksFromCivil(const CivilTime& civil) {
    using namespace std::chrono;
    // Checked before the chrono types are built, since those hold month and day in narrow fields
    // where a large value would not survive. ok() below then refuses days the month lacks, such as
    // 29 February 1900.
    if (civil.year < 1 || civil.year > 9999 || civil.month < 1 || civil.month > 12 ||
        civil.day < 1 || civil.day > 31) {
        return std::nullopt;
    }
    if (civil.hour < 0 || civil.hour > 23 || civil.minute < 0 || civil.minute > 59 ||
        civil.second < 0 || civil.second > 59) {
        return std::nullopt;
    }
    year_month_day date{year{civil.year}, month{static_cast<unsigned>(civil.month)},
                        day{static_cast<unsigned>(civil.day)}};
    if (!date.ok()) {
        return std::nullopt;
    }
    int64_t dayNumber = sys_days{date}.time_since_epoch().count() + kUnixEpochDays;
    int64_t secondOfDay = civil.hour * 3600 + civil.minute * 60 + civil.second;
    return dayNumber * kTicksPerDay + secondOfDay * kTicksPerSecond;
}

} // namespace tp
