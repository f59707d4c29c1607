// The reward days' keys, slots and object paths, and the free-gem amounts by draw.
#include <jumping/progress/rewards.h>

namespace jumping {

std::string dailyRewardKey(int32_t day) {
    return "TumboDailyReward" + std::to_string(day);
}

int32_t dailyRewardSlot(int32_t playGameDays) {
    for (size_t i = 0; i < kDailyRewardDays.size(); ++i)
        if (kDailyRewardDays[i].day == playGameDays)
            return static_cast<int32_t>(i);
    return -1;
}

std::string dailyRewardDayPath(size_t slot) {
    return slot == 0 ? "rewardsGrp/day" : "rewardsGrp/day (" + std::to_string(slot) + ")";
}

int32_t freeGemsForDraw(float u) {
    if (u < 0.01f)
        return 5;
    if (u < 0.05f)
        return 4;
    if (u < 0.4f)
        return 3;
    return 2;
}

} // namespace jumping
