// Calls from the board into screens that sit above it (the tutorial menu, the generation cards).
// Empty until the screens fill them in at registration; an empty hook does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace battle {

struct BoardHooks {
    // The tutorial menu's next step, with no card.
    static inline std::function<void()> advanceTutorial;
    // The generation-card sequence for a kind reaching a generation by a merge.
    static inline std::function<void(const std::string& unitID, int32_t generation)> showMergeUI;

    static void runAdvanceTutorial() {
        if (advanceTutorial)
            advanceTutorial();
    }
    static void runShowMergeUI(const std::string& unitID, int32_t generation) {
        if (showMergeUI)
            showMergeUI(unitID, generation);
    }
};

} // namespace battle
