// Process-wide battle state shared by many components. The flags live for the process (a scene
// reload keeps them); the game controller clears them when a battle scene starts.
#pragma once

#include <string_view>

namespace battle {

struct TavikGlobalData {
    static inline bool isInFight = false;
    static inline bool isBattleOver = false;
    static inline bool isRevivePending = false;
    static inline bool isRewardShown = false;
    static inline bool isPurchasePageOpened = false;
    static inline bool isGameStarted = false;
    // Only ever cleared; kept because the flow writes them.
    static inline bool flag5 = false;
    static inline bool flag13 = false;
    static inline bool flag15 = false;

    // All false, as at process start; registered with tp::ProcessStatics.
    static void resetAll();
};

struct TavikCONSTANT {
    static constexpr std::string_view best_score_key = "best_score_key";
};

} // namespace battle
