// Clocks under test: the manual clock, ISO clock text, local dates and the process's clock.
#include <platform/time/clock.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tp {
namespace {

// Checks the manual clock, the parser that builds one from ISO text, the comparison of local
// dates, and the system clock behind processClock. Time is held as UTC ticks with a separate
// offset in seconds, and the offset matters only when a calendar date is worked out. Tests that
// change the TZ variable or the process clock put them back, since both are shared by the whole
// process.
constexpr int32_t kNineHours = 9 * 3600;

int64_t ticksAt(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
                int32_t second = 0) {
    // The result is dereferenced unchecked, so pass only dates that exist.
    return *ticksFromCivil({year, month, day, hour, minute, second});
}

TEST(ManualClock, NowAndAdvance) {
    ManualClock clock(ticksAt(2026, 12, 30, 8), kNineHours);
    EXPECT_EQ((DateTime{ticksAt(2026, 12, 30, 8), false}), clock.utcNow());
    // Local time carries the same UTC ticks and differs only in the flag; the nine hours are not
    // added to the ticks.
    EXPECT_EQ((DateTime{ticksAt(2026, 12, 30, 8), true}), clock.localNow());

    clock.advanceSeconds(90.5);
    // A second has ten million ticks, so the half second left over from 90.5 is 5,000,000.
    EXPECT_EQ(ticksAt(2026, 12, 30, 8, 1, 30) + 5'000'000, clock.utcNowTicks());
    // A negative step is allowed and moves the clock back.
    clock.advanceSeconds(-3600);
    EXPECT_EQ(ticksAt(2026, 12, 30, 7, 1, 30) + 5'000'000, clock.utcNowTicks());
    clock.setUtcTicks(ticksAt(2027, 1, 1));
    EXPECT_EQ(ticksAt(2027, 1, 1), clock.utcNow().utcTicks);
}

TEST(ParseIsoClock, AcceptedForms) {
    struct Case {
        std::string text;
        int64_t utcTicks;
        int32_t offsetSeconds;
    };
    // The offset is subtracted to reach UTC: 08:00 at +09:00 is 23:00 on the day before, and 08:00
    // at -05:30 is 13:30. Text without a zone is read as UTC. Fractions are cut to whole ticks,
    // seven digits, so .123456789 adds 1,234,567.
    const std::vector<Case> cases = {
        {"2026-12-30T08:00:00Z", ticksAt(2026, 12, 30, 8), 0},
        {"2026-12-30T08:00:00", ticksAt(2026, 12, 30, 8), 0},
        {"2026-12-30T08:00:00+09:00", ticksAt(2026, 12, 29, 23), kNineHours},
        {"2026-12-30T08:00:00+0900", ticksAt(2026, 12, 29, 23), kNineHours},
        {"2026-12-30T08:00:00-05:30", ticksAt(2026, 12, 30, 13, 30), -(5 * 3600 + 1800)},
        {"2026-12-30", ticksAt(2026, 12, 30), 0},
        {"2024-02-29T23:59:59.25Z", ticksAt(2024, 2, 29, 23, 59, 59) + 2'500'000, 0},
        {"2026-12-30T08:00:00.123456789Z", ticksAt(2026, 12, 30, 8) + 1'234'567, 0},
        {" 2026-12-30T08:00:00Z\n", ticksAt(2026, 12, 30, 8), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<ManualClock> clock = parseIsoClock(c.text);
        ASSERT_TRUE(clock.has_value());
        EXPECT_EQ(c.utcTicks, clock->utcNowTicks());
        EXPECT_EQ(c.offsetSeconds, clock->localOffsetSeconds());
    }
}

TEST(ParseIsoClock, RejectedForms) {
    // Seconds are required once a time is given, and 2026 has no 29 February. The last text is
    // well formed, but its offset moves it to before the first day of year 1.
    for (const char* text : {"", "junk", "2026-13-01", "2026-02-29", "2026-12-30T25:00:00",
                             "2026-12-30T08:00", "2026-12-30T08:00:00+9",
                             "2026-12-30T08:00:00+24:00", "2026-12-30X", "2026-12-30T08:00:00Zjunk",
                             "2026-12-30T08:00:00.Z", "26-12-30", "0001-01-01T00:00:00+01:00"}) {
        EXPECT_FALSE(parseIsoClock(text).has_value()) << '"' << text << '"';
    }
}

TEST(LocalDates, OffsetShiftsTheCalendarDate) {
    ManualClock tokyo(0, kNineHours);
    // 20:00 UTC plus nine hours is 05:00 on the next day.
    EXPECT_EQ((CivilTime{2026, 12, 31, 5, 0, 0}),
              tokyo.localCivil(DateTime{ticksAt(2026, 12, 30, 20), false}));

    DateTime lateOnThe30th{ticksAt(2026, 12, 30, 14), false};    // 23:00 local on the 30th
    DateTime earlyOnThe31st{ticksAt(2026, 12, 30, 16), true};    // 01:00 local on the 31st
    DateTime eveningOnThe31st{ticksAt(2026, 12, 31, 10), false}; // 19:00 local on the 31st
    EXPECT_FALSE(tokyo.sameLocalDate(lateOnThe30th, earlyOnThe31st));
    EXPECT_TRUE(tokyo.sameLocalDate(earlyOnThe31st, eveningOnThe31st));

    ManualClock utc(0, 0);
    // The same instants give the opposite answers at offset zero: 14:00 and 16:00 share the 30th,
    // and the third falls on the 31st.
    EXPECT_TRUE(utc.sameLocalDate(lateOnThe30th, earlyOnThe31st));
    EXPECT_FALSE(utc.sameLocalDate(earlyOnThe31st, eveningOnThe31st));
}

// Saves the TZ variable before each test and puts it back afterwards, so that useZone can change
// it freely.
class SystemClockZone : public testing::Test {
protected:
    void SetUp() override {
        const char* previous = std::getenv("TZ");
        hadZone_ = previous != nullptr;
        // Copied into a string because a later setenv may invalidate the pointer from getenv.
        previousZone_ = hadZone_ ? previous : "";
    }
    void TearDown() override {
        if (hadZone_) {
            setenv("TZ", previousZone_.c_str(), 1);
        } else {
            // A variable that was unset is removed again, since an empty TZ is not the same as
            // none.
            unsetenv("TZ");
        }
        // The C library keeps the zone it has read, so it has to be told to read TZ again.
        tzset();
    }
    static void useZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    bool hadZone_ = false;
    std::string previousZone_;
};

TEST_F(SystemClockZone, OffsetIsLocalMinusUniversal) {
    // POSIX zone strings need no zone database; their sign is the reverse of the offset.
    useZone("JST-9");
    // JST-9 means nine hours ahead of UTC, so the offset is +32400 seconds; EST5 below gives
    // -18000.
    EXPECT_EQ(kNineHours, SystemClock().localOffsetSeconds());
    useZone("EST5");
    EXPECT_EQ(-5 * 3600, SystemClock().localOffsetSeconds());
    useZone("UTC0");
    EXPECT_EQ(0, SystemClock().localOffsetSeconds());
}

TEST(ProcessClock, SystemByDefaultAndReplaceable) {
    int64_t systemTicks =
        kUnixEpochTicks + static_cast<int64_t>(std::time(nullptr)) * kTicksPerSecond;
    // The two clocks are read at different moments and std::time drops the fraction of a second,
    // hence five seconds of tolerance.
    EXPECT_NEAR(static_cast<double>(systemTicks), static_cast<double>(processClock().utcNowTicks()),
                5.0 * kTicksPerSecond);

    setProcessClock(std::make_unique<ManualClock>(ticksAt(2026, 12, 30), kNineHours));
    EXPECT_EQ(ticksAt(2026, 12, 30), processClock().utcNowTicks());
    EXPECT_EQ(kNineHours, processClock().localOffsetSeconds());

    // Null brings the system clock back, which also keeps the manual one from later tests. The
    // comparison below still uses the ticks read at the start, so the tolerance covers the whole
    // test.
    setProcessClock(nullptr);
    EXPECT_NEAR(static_cast<double>(systemTicks), static_cast<double>(processClock().utcNowTicks()),
                5.0 * kTicksPerSecond);
}

} // namespace
} // namespace tp
