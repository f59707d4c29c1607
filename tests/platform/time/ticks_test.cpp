// Ticks under test: known dates, civil time, Unix seconds, the stored date form and differences.
#include <platform/time/ticks.h>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace tp {
namespace {

// Checks the conversions between 100-nanosecond ticks, civil time, Unix seconds and the stored
// text form, then the differences between two dates. The early tests compare against literal tick
// counts. Later ones build their inputs with ticksFromCivil, so a failure in KnownDates can also
// make those fail. Dates carry universal ticks plus a local flag, and the codec and difference
// tests show that the flag never shifts the ticks.
constexpr int64_t kHour = kTicksPerSecond * 3600;

// Each row is checked in both directions, so its time has to be a whole second. As a worked row, 1
// March of year 1 is 31 + 28 = 59 days in, and 59 * 864,000,000,000 ticks a day gives
// 50,976,000,000,000.
TEST(Ticks, KnownDates) {
    struct Case {
        CivilTime civil;
        int64_t ticks;
    };
    const std::vector<Case> cases = {
        {{1, 1, 1, 0, 0, 0}, 0},
        {{1, 3, 1, 0, 0, 0}, 50'976'000'000'000},
        {{1970, 1, 1, 0, 0, 0}, 621'355'968'000'000'000},
        {{2000, 2, 29, 12, 30, 45}, 630'874'242'450'000'000},
        {{2024, 2, 29, 0, 0, 0}, 638'447'616'000'000'000},
        {{2026, 12, 30, 0, 0, 0}, 639'341'856'000'000'000},
        {{9999, 12, 31, 23, 59, 59}, 3'155'378'975'990'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.civil.year << "-" << c.civil.month << "-" << c.civil.day);
        EXPECT_EQ(c.ticks, ticksFromCivil(c.civil));
        EXPECT_EQ(c.civil, civilFromTicks(c.ticks));
    }
}

TEST(Ticks, CivilValidation) {
    // Each row breaks one limit. 2100 is divisible by 100 but not by 400, so it has no 29
    // February, while 2000 below does. Second 60 is refused too, so leap seconds have no civil
    // form here.
    const std::vector<CivilTime> invalid = {
        {2023, 2, 29, 0, 0, 0}, {2100, 2, 29, 0, 0, 0}, {2026, 4, 31, 0, 0, 0},
        {2026, 13, 1, 0, 0, 0}, {2026, 0, 1, 0, 0, 0},  {2026, 1, 0, 0, 0, 0},
        {2026, 1, 1, 24, 0, 0}, {2026, 1, 1, 0, 60, 0}, {2026, 1, 1, 0, 0, 60},
        {2026, 1, 1, -1, 0, 0}, {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0},
    };
    for (const CivilTime& c : invalid) {
        EXPECT_EQ(std::nullopt, ticksFromCivil(c))
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":"
            << c.second;
    }
    EXPECT_TRUE(ticksFromCivil({2000, 2, 29, 0, 0, 0}).has_value());
    EXPECT_TRUE(ticksFromCivil({2024, 2, 29, 23, 59, 59}).has_value());
}

TEST(Ticks, CivilDropsTheFractionOfASecond) {
    int64_t midnight = *ticksFromCivil({2026, 12, 30, 0, 0, 0});
    // One tick before midnight still belongs to the previous day's last second, so the conversion
    // rounds down and does not go to the nearest second.
    EXPECT_EQ((CivilTime{2026, 12, 29, 23, 59, 59}), civilFromTicks(midnight - 1));
    EXPECT_EQ((CivilTime{2026, 12, 30, 0, 0, 0}), civilFromTicks(midnight + kTicksPerSecond - 1));
}

TEST(Ticks, UnixSeconds) {
    EXPECT_EQ(kUnixEpochTicks, ticksFromUnixSeconds(0));
    EXPECT_EQ(kUnixEpochTicks + 15'000'000, ticksFromUnixSeconds(1.5));
    EXPECT_EQ(kUnixEpochTicks - 15'000'000, ticksFromUnixSeconds(-1.5));
    EXPECT_EQ(kUnixEpochTicks, ticksFromUnixSeconds(std::nan("")));
    // Out-of-range input clamps to the ends of the tick range. -1e12 seconds would be about -1e19
    // ticks, which does not even fit in an int64_t, so the clamp has to come before the conversion
    // to an integer.
    EXPECT_EQ(0, ticksFromUnixSeconds(-1e12));
    EXPECT_EQ(kMaxTicks, ticksFromUnixSeconds(1e15));

    // A present-day time keeps its quarter second: seconds * 1e7 alone would be past 2^53.
    int64_t ticks = ticksFromUnixSeconds(1'798'617'600.25);
    EXPECT_EQ(*ticksFromCivil({2026, 12, 30, 8, 0, 0}) + 2'500'000, ticks);
    // Exact equality is fair here because a quarter is a binary fraction and the whole number fits
    // in a double's 53 bits.
    EXPECT_EQ(1'798'617'600.25, unixSecondsFromTicks(ticks));
}

TEST(DateCodec, UniversalTimeIsItsTicks) {
    DateTime date{639'342'144'000'000'000, false};
    EXPECT_EQ("639342144000000000", encodeDate(date));
    EXPECT_EQ(date, decodeDate("639342144000000000"));
}

TEST(DateCodec, LocalTimeSetsTheTopBit) {
    DateTime date{639'342'144'000'000'000, true};
    std::string text = encodeDate(date);
    // 639342144000000000 - 2^63.
    EXPECT_EQ("-8584029892854775808", text);
    std::optional<DateTime> decoded = decodeDate(text);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(date.utcTicks, decoded->utcTicks);
    EXPECT_TRUE(decoded->local);
}

// Ticks up to the end of year 9999 stay below 2^62, about 4.61e18, so masking that bit off can't
// damage a real date.
TEST(DateCodec, BitSixtyTwoIsNotPartOfTheTicks) {
    // 639342144000000000 with bit 62 set, as a universal-kind marker would store it.
    EXPECT_EQ((DateTime{639'342'144'000'000'000, false}), decodeDate("5251028162427387904"));
}

TEST(DateCodec, NoDate) {
    // The whole text has to be one integer that fits: trailing characters, a fraction and a number
    // beyond 64 bits all give no date. "0" also means no date, although tick 0 is a valid civil
    // time.
    for (const char* text : {"0", "", "  ", "junk", "12x", "1.5", "99999999999999999999"}) {
        EXPECT_EQ(std::nullopt, decodeDate(text)) << '"' << text << '"';
    }
}

TEST(Differences, OnUniversalTicks) {
    int64_t beforeMidnight = *ticksFromCivil({2026, 12, 30, 23, 59, 50});
    int64_t afterMidnight = *ticksFromCivil({2026, 12, 31, 0, 0, 10});
    DateTime before{beforeMidnight, false};
    DateTime after{afterMidnight, true};
    EXPECT_DOUBLE_EQ(20.0, secondsBetween(before, after));
    // The calendar day changes between the two times, but only 20 seconds pass. Whole days count
    // full 24-hour spans, not midnights crossed.
    EXPECT_EQ(0, wholeDaysBetween(before, after));

    // This is two days and 19 seconds after the first time, so two full spans fit.
    DateTime twoDaysLater{afterMidnight + 2 * 24 * kHour - kTicksPerSecond, false};
    EXPECT_EQ(2, wholeDaysBetween(before, twoDaysLater));

    // A clock moved back gives negative differences, days truncated toward zero.
    DateTime movedBack{beforeMidnight - 36 * kHour, false};
    EXPECT_DOUBLE_EQ(-36.0 * 3600.0, secondsBetween(before, movedBack));
    // -36 hours is -1.5 days. Truncation gives -1, where rounding down would give -2.
    EXPECT_EQ(-1, wholeDaysBetween(before, movedBack));

    EXPECT_EQ(0.0, secondsBetween(DateTime{beforeMidnight, true}, before));
}

} // namespace
} // namespace tp
