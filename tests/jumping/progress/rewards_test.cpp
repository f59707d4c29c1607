// The daily reward's window slots and gems by play day, and the free-gem draw's bands.
#include <jumping/progress/rewards.h>

#include <gtest/gtest.h>

#include <vector>

namespace jumping {
namespace {

// Maps play-day counts to reward slots and a draw to a number of free gems. A slot is an index
// into kDailyRewardDays, or -1 for a day without a reward, so it has to be checked before the
// table is read. A slot may also carry no gems: day 12 gives slot 7 and 0 gems, while day 8 gives
// -1.
TEST(DailyReward, DaysMapToTheWindowSlotsInOrder) {
    struct Case {
        int32_t playDays;
        int32_t slot;
        int32_t gems;
    };
    const std::vector<Case> cases = {{1, 0, 6},  {2, 1, 0},  {3, 2, 9},   {4, 3, 0},
                                     {5, 4, 12}, {6, 5, 15}, {7, 6, 0},   {12, 7, 0},
                                     {30, 8, 0}, {8, -1, 0}, {29, -1, 0}, {31, -1, 0}};
    for (const Case& c : cases) {
        const int32_t slot = dailyRewardSlot(c.playDays);
        EXPECT_EQ(slot, c.slot) << c.playDays;
        // Without this check -1 would become a huge size_t and read far outside the table.
        if (slot >= 0) {
            EXPECT_EQ(kDailyRewardDays[static_cast<size_t>(slot)].gems, c.gems) << c.playDays;
        }
    }
    EXPECT_EQ(dailyRewardKey(12), "TumboDailyReward12");
    EXPECT_EQ(dailyRewardDayPath(0), "rewardsGrp/day");
    EXPECT_EQ(dailyRewardDayPath(8), "rewardsGrp/day (8)");
}

TEST(FreeGems, DrawBands) {
    struct Case {
        float u;
        int32_t gems;
    };
    // Each threshold belongs to the band above it, so 0.01 already gives 4 gems and not 5. A draw
    // of exactly 1 is valid.
    for (const Case& c : std::vector<Case>{{0, 5},
                                           {0.0099f, 5},
                                           {0.01f, 4},
                                           {0.0499f, 4},
                                           {0.05f, 3},
                                           {0.3999f, 3},
                                           {0.4f, 2},
                                           {1, 2}})
        EXPECT_EQ(freeGemsForDraw(c.u), c.gems) << c.u;
}

} // namespace
} // namespace jumping
