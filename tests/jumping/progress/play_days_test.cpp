// The play-day streak across day boundaries and clocks set back, and the fresh-day test.
#include <jumping/progress/play_days.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace jumping {
namespace {

// Runs the streak and fresh-day functions over tables of start-ups, each written as ISO text for
// the last stamp and for now. The texts become DateTime values here, and a row without a stamp
// passes nullopt instead, which stands for a first run. The current time is an argument of its
// own, while the manual clock beside it carries the offset that decides the local date. A text
// that does not parse fails the test but still returns a default DateTime, so the remaining rows
// run.
tp::DateTime at(const std::string& iso) {
    auto clock = tp::parseIsoClock(iso);
    EXPECT_TRUE(clock) << iso;
    return clock ? clock->localNow() : tp::DateTime{};
}

struct StreakCase {
    const char* what;
    const char* stamp; // "" for none
    const char* now;
    // Two starts only two hours apart can be on different days: at +9, 14:00Z on the 30th is 23:00
    // local and 16:00Z is already 01:00 on the 31st.
    int32_t offsetSeconds;
    int32_t daysBefore;
    int32_t daysAfter;
    // True where the date moved on by less than two whole days, even when the count is at its
    // maximum and cannot grow. A first run, a repeated date, a clock set back and a reset to 1
    // leave it false.
    bool clearRewardShown;
};

TEST(PlayDays, StreakAcrossDayBoundaries) {
    const std::vector<StreakCase> cases = {
        {"first run", "", "2026-12-30T08:00:00Z", 0, 1, 1, false},
        {"same date", "2026-12-30T00:10:00Z", "2026-12-30T23:50:00Z", 0, 4, 4, false},
        {"just past midnight", "2026-12-30T23:50:00Z", "2026-12-31T00:10:00Z", 0, 4, 5, true},
        {"next evening", "2026-12-30T08:00:00Z", "2026-12-31T20:00:00Z", 0, 4, 5, true},
        {"next date, 47 hours on", "2026-12-30T00:30:00Z", "2026-12-31T23:30:00Z", 0, 4, 5, true},
        // Whole days of elapsed time decide, so a skipped date within 48 hours still counts.
        {"a date skipped in 26 hours", "2026-12-30T23:00:00Z", "2027-01-01T01:00:00Z", 0, 4, 5,
         true},
        {"two whole days", "2026-12-30T08:00:00Z", "2027-01-01T08:00:00Z", 0, 4, 1, false},
        {"a week away", "2026-12-30T08:00:00Z", "2027-01-06T08:00:00Z", 0, 9, 1, false},
        // The local date decides, not the universal one: 08:30 and 19:00 on the 31st at +9.
        {"same local date", "2026-12-30T23:30:00Z", "2026-12-31T10:00:00Z", 9 * 3600, 2, 2, false},
        {"next local date", "2026-12-30T14:00:00Z", "2026-12-30T16:00:00Z", 9 * 3600, 2, 3, true},
        // A clock set back before the stamp earns nothing, on any date.
        {"clock moved back a day", "2026-12-31T08:00:00Z", "2026-12-30T08:00:00Z", 0, 4, 4, false},
        {"clock moved back a week", "2026-12-31T08:00:00Z", "2026-12-24T08:00:00Z", 0, 4, 4, false},
        // A corrupt store's count does not wrap into a negative streak.
        {"stored count at the int32 maximum", "2026-12-30T08:00:00Z", "2026-12-31T08:00:00Z", 0,
         INT32_MAX, INT32_MAX, true},
    };
    for (const StreakCase& c : cases) {
        tp::ManualClock clock(0, c.offsetSeconds);
        const std::optional<tp::DateTime> stamp =
            std::string(c.stamp).empty() ? std::nullopt : std::optional(at(c.stamp));
        const PlayDaysChange change = playDaysAtStart(stamp, at(c.now), c.daysBefore, clock);
        EXPECT_EQ(change.playGameDays, c.daysAfter) << c.what;
        EXPECT_EQ(change.clearRewardShown, c.clearRewardShown) << c.what;
    }
}

TEST(PlayDays, ConsecutiveDaysCountOnePerDay) {
    tp::ManualClock clock(0);
    int32_t days = 1;
    tp::DateTime stamp = at("2026-12-30T21:00:00Z");
    for (int32_t day = 1; day <= 5; ++day) {
        // Exactly 24 hours on: a new date, yet short of the two whole days that would reset the
        // streak to 1.
        const tp::DateTime next{stamp.utcTicks + tp::kTicksPerDay, true};
        days = playDaysAtStart(stamp, next, days, clock).playGameDays;
        // Each start becomes the stamp of the next, so the loop walks from 30 December over the
        // year's end to 4 January.
        stamp = next;
    }
    EXPECT_EQ(days, 6);
}

TEST(PlayDays, FreshDay) {
    struct Case {
        const char* what;
        const char* stamp;
        const char* now;
        // Decides only on an unchanged date: with the list stored the day is not fresh, without it
        // the day is. A first run is not fresh even with no list.
        bool tryListStored;
        bool fresh;
    };
    // Unlike the streak, which earns nothing when the clock goes back, the fresh-day test only
    // needs a different date, so an earlier one is fresh too.
    const std::vector<Case> cases = {
        {"first run", "", "2026-12-30T08:00:00Z", false, false},
        {"other date", "2026-12-29T08:00:00Z", "2026-12-30T08:00:00Z", true, true},
        {"same date, list stored", "2026-12-30T01:00:00Z", "2026-12-30T08:00:00Z", true, false},
        {"same date, no list", "2026-12-30T01:00:00Z", "2026-12-30T08:00:00Z", false, true},
        {"clock moved back", "2026-12-30T08:00:00Z", "2026-12-29T08:00:00Z", true, true},
    };
    tp::ManualClock clock(0);
    for (const Case& c : cases) {
        const std::optional<tp::DateTime> stamp =
            std::string(c.stamp).empty() ? std::nullopt : std::optional(at(c.stamp));
        EXPECT_EQ(isFreshDayAt(stamp, at(c.now), c.tryListStored, clock), c.fresh) << c.what;
    }
}

} // namespace
} // namespace jumping
