#pragma once

// What the back key needs of the battle game, which the framework does not know: the battle
// game fills these in at start. An empty member (or a page it cannot name) makes the back key
// skip the case that needs it.

#include <functional>

namespace tp {
class GameObject;
} // namespace tp

namespace framework {

struct BattleHooks {
    // The page navigator's current page and its shop page template; nullptr when either is
    // absent (no navigator, no page).
    std::function<const tp::GameObject*()> currentActivePage;
    std::function<const tp::GameObject*()> purchasePrefab;
    // The battle flags.
    std::function<bool()> isRevivePending;
    std::function<bool()> isInFight;
    // The battle game controller's calls, through the battle hub.
    std::function<void()> doRevive;
    std::function<void()> doPause;

    // Registrations, like component types: they live for the process, not for one run.
    static void set(BattleHooks hooks);
    static const BattleHooks& current();
};

} // namespace framework
