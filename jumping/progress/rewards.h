// The daily reward calendar and the free-gem draw.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace jumping {

struct DailyRewardDay {
    int32_t day = 0;  // play-day count that reaches it
    int32_t gems = 0; // paid once ever; 0 only marks the day claimed
};

// In the order of the window's day objects.
inline constexpr std::array<DailyRewardDay, 9> kDailyRewardDays = {
    {{1, 6}, {2, 0}, {3, 9}, {4, 0}, {5, 12}, {6, 15}, {7, 0}, {12, 0}, {30, 0}}};

// The stored flag of a reward day: "TumboDailyReward" followed by the day.
std::string dailyRewardKey(int32_t day);

// The window slot of a play-day count, or -1 when that day has no reward.
int32_t dailyRewardSlot(int32_t playGameDays);

// The path of a reward day's object under the window: "rewardsGrp/day", then "day (1)"...
std::string dailyRewardDayPath(size_t slot);

// Gems for one free-gem video from a draw u in [0, 1]: 5, 4, 3 or 2 at 1, 4, 35 and 60 %.
int32_t freeGemsForDraw(float u);

} // namespace jumping
