// The battle flags cleared, as at process start.
#include <battle/play/tavik_global_data.h>

namespace battle {

void TavikGlobalData::resetAll() {
    isInFight = false;
    isBattleOver = false;
    isRevivePending = false;
    isRewardShown = false;
    isPurchasePageOpened = false;
    isGameStarted = false;
    flag5 = false;
    flag13 = false;
    flag15 = false;
}

} // namespace battle
