// The result's coins: the fixed early levels, the ten-times bonus and the wheel's amount, capped.
#include <battle/screens/result_payout.h>

#include <limits>

namespace battle {

namespace {

// Works out a finished fight's coins in 64 bits and narrows them to the 32-bit counter only at the
// end. resultPayout() picks the base, then applies the bonus that isTenTimesBonusLevel() grants.
constexpr int32_t kFirstLevelWon = 40;
constexpr int32_t kFirstLevelLost = 14;
constexpr int32_t kSecondLevel = 40;

} // namespace

int32_t saturateToInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

bool isTenTimesBonusLevel(int32_t finishedLevelNo, int32_t currentLevelNo) {
    // The step follows the stored level: finishing 6 with 7 stored gives 6 % 3 == 0, a bonus;
    // finishing 10 with 11 stored leaves 1, none.
    const int32_t divisor = currentLevelNo > 11 ? 2 : (currentLevelNo < 5 ? 5 : 3);
    return finishedLevelNo == 2 || finishedLevelNo % divisor == 0;
}

ResultPayout resultPayout(int32_t finishedLevelNo, bool won, int32_t collected,
                          int32_t currentLevelNo) {
    ResultPayout payout;
    payout.baseCoins = collected;
    if (finishedLevelNo == 1) {
        payout.baseCoins = won ? kFirstLevelWon : kFirstLevelLost;
        payout.plainText = true;
    } else if (finishedLevelNo == 2) {
        payout.baseCoins = kSecondLevel;
        payout.plainText = true;
    }
    // Judged on the base, before any bonus.
    payout.showSpinner = payout.baseCoins >= 1;
    payout.shownCoins = payout.baseCoins;
    // Winning level 2 pays 40 + 360 = 400 and drops the plain text; losing it pays 40.
    if (won && isTenTimesBonusLevel(finishedLevelNo, currentLevelNo)) {
        payout.tenTimesBonus = true;
        payout.plainText = false;
        payout.bonusExtra = int64_t{9} * payout.baseCoins;
        payout.shownCoins = int64_t{10} * payout.baseCoins;
    }
    payout.finalCoins = saturateToInt32(payout.shownCoins);
    return payout;
}

int32_t wheelBonusAmount(int32_t coinMulti, int32_t counter) {
    // Widened before multiplying, so the product cannot overflow ahead of the clamp.
    return saturateToInt32(int64_t{coinMulti} * counter);
}

} // namespace battle
