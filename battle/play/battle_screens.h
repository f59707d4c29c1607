// What the flow asks of the battle screens (pages, coin widgets, milestone events, the music).
// The screens register their own calls when they exist; an empty member keeps the default.
#pragma once

#include <cstdint>
#include <functional>

namespace battle {

struct BattleScreens {
    // Default: the gameplay page's start steps at once (the fight begins).
    std::function<void()> showGameplayPage;
    // Default: the battle scene is loaded again.
    std::function<void(bool withLoadingPanel)> showResultPage;
    // The two coin counters; default: nothing (no counter is live).
    std::function<void(double balance)> updateGameplayCurrency;
    std::function<void(double balance)> updatePurchasePageCurrency;
    // Default: the framework's level-milestone events for the level number.
    std::function<void(int32_t levelNo)> sendMilestoneEvent;
    // Default: the sound service fades its gameplay music out over 1 s.
    std::function<void()> stopGameplayMusic;

    // Registrations, like component types: they live for the process, not for one run.
    static void set(BattleScreens screens);
    // The registered calls with every empty member filled by its default.
    static const BattleScreens& current();
};

// The steps the gameplay page takes when it starts: clear isBattleOver, set isInFight, start
// the fight, hand the units their body colliders.
void startGameplayFight();

// Loads the battle scene (build index 0) behind the fade, or at once without a navigator.
void reloadBattleScene();

} // namespace battle
