// What the result page pays for a finished fight, and what the bonus wheel pays on top.
#pragma once

#include <cstdint>

namespace battle {

struct ResultPayout {
    // The level's coin counter after the base payout (the fixed amounts of levels 1 and 2).
    int32_t baseCoins = 0;
    // The text shows plain decimal (the fixed amounts of levels 1 and 2 without a bonus), else
    // it goes through the coin formatter.
    bool plainText = false;
    bool showSpinner = false;
    bool tenTimesBonus = false;
    // 9 x baseCoins, paid after the base when the bonus applies.
    int64_t bonusExtra = 0;
    // 10 x baseCoins with the bonus, else baseCoins; what the text shows last.
    int64_t shownCoins = 0;
    // shownCoins as the counter stores it (saturated).
    int32_t finalCoins = 0;

    int64_t totalPaid() const { return baseCoins + bonusExtra; }
};

// finishedLevelNo: the level number just played; currentLevelNo: the stored number now (one
// higher after a win); collected: the coins the fight's hits raised.
ResultPayout resultPayout(int32_t finishedLevelNo, bool won, int32_t collected,
                          int32_t currentLevelNo);

// The won level earns ten times its coins.
bool isTenTimesBonusLevel(int32_t finishedLevelNo, int32_t currentLevelNo);

// coinMulti x counter, saturated to the int range.
int32_t wheelBonusAmount(int32_t coinMulti, int32_t counter);

int32_t saturateToInt32(int64_t value);

} // namespace battle
