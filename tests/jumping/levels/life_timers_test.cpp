// The countdown text and the hearts and free-gem wait credited for the time the game was closed.
#include <jumping/levels/life_timers.h>

#include <gtest/gtest.h>

#include <optional>

namespace jumping {
namespace {

// Checks the countdown text, then the two functions that credit time spent away. Both take the
// elapsed time as an optional, empty when nothing was stored, and return the new wait along with
// whether a countdown should run. A negative elapsed time counts as none at all.
TEST(ConvertSecToMMSS, DropsHoursAndRoundsTheSeconds) {
    // Minutes are split off before the seconds are rounded, so 59.6 shows as 00:60 and 599.47 as
    // 09:59. 3725 is 1 h 2 min 5 s and shows 02:05.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{0, "00:00"},    {5, "00:05"},      {59.4f, "00:59"}, {59.6f, "00:60"},
                 {60, "01:00"},   {600, "10:00"},    {3599, "59:59"},  {3600, "00:00"},
                 {3725, "02:05"}, {599.47f, "09:59"}};
    for (const auto& c : cases)
        EXPECT_EQ(convertSecToMMSS(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(convertSecToMMSS(125, "."), "02.05");
}

constexpr int32_t kMax = 5;
constexpr float kInterval = 600;

TEST(OfflineHeartCredit, CountsTheLivesThatCameBackWhileClosed) {
    const struct {
        const char* name;
        std::optional<double> elapsed;
        float waitLeft;
        int32_t hearts;
        HeartCredit want;
    } cases[] = {
        {"nothing stored", std::nullopt, 100, 2, {kMax, 0, false}},
        {"already full", 50.0, 100, kMax, {kMax, 0, false}},
        {"before the next life", 40.0, 100, 2, {2, 60, true}},
        {"just at the next life", 100.0, 100, 2, {3, kInterval, true}},
        {"one interval later", 700.0, 100, 2, {4, kInterval, true}},
        {"two and a half intervals on", 100.0 + 2.5 * kInterval, 100, 2, {kMax, 0, false}},
        {"the last life exactly", 100.0, 100, 4, {kMax, 0, false}},
        {"a clock moved back", -3600.0, 100, 2, {2, 100, true}},
    };
    for (const auto& c : cases) {
        const HeartCredit got =
            creditOfflineHearts(c.elapsed, c.waitLeft, c.hearts, kMax, kInterval);
        EXPECT_EQ(got.hearts, c.want.hearts) << c.name;
        EXPECT_FLOAT_EQ(got.waitLeft, c.want.waitLeft) << c.name;
        EXPECT_EQ(got.countdownRuns, c.want.countdownRuns) << c.name;
    }
}

TEST(OfflineFreeGemsCredit, EndsTheWaitOrShortensIt) {
    const FreeGemsCredit later = creditOfflineFreeGems(900.0, 600, 0);
    EXPECT_EQ(later.waitLeft, 0);
    EXPECT_FALSE(later.countdownRuns);
    const FreeGemsCredit sooner = creditOfflineFreeGems(100.0, 600, 0);
    EXPECT_EQ(sooner.waitLeft, 500);
    EXPECT_TRUE(sooner.countdownRuns);
    // A clock moved back does not lengthen the wait.
    const FreeGemsCredit back = creditOfflineFreeGems(-3600.0, 600, 0);
    EXPECT_EQ(back.waitLeft, 600);
    EXPECT_TRUE(back.countdownRuns);
    // With no stored time the third argument comes back as the wait, and no countdown starts.
    const FreeGemsCredit none = creditOfflineFreeGems(std::nullopt, 600, 42);
    EXPECT_EQ(none.waitLeft, 42);
    EXPECT_FALSE(none.countdownRuns);
}

} // namespace
} // namespace jumping
