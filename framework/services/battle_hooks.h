// The battle hooks of the framework's services.
#pragma once

// What the framework's services need of the battle game, which the framework does not know:
// the battle game fills these in at start. An empty member (or a page it cannot name) makes the
// service skip the step that needs it.

#include <array>
#include <functional>

namespace tp {
class GameObject;
} // namespace tp

namespace framework {

// The live result page's offer boxes; nullptr for each one absent.
struct ResultOfferBoxes {
    tp::GameObject* freeGift = nullptr;
    tp::GameObject* watchAd = nullptr;
    tp::GameObject* unlockItem = nullptr;
    tp::GameObject* pageLike = nullptr;

    std::array<tp::GameObject*, 4> all() const { return {freeGift, watchAd, unlockItem, pageLike}; }
};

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
    // The offer service: the boxes of the live result page; an empty result when none is live.
    std::function<ResultOfferBoxes()> resultOfferBoxes;
    // The score service: whether a gameplay page is live, and its score widget's update.
    std::function<bool()> isGameplayPageLive;
    std::function<void(double score)> updateGameplayScore;

    // Registrations, like component types: they live for the process, not for one run.
    static void set(BattleHooks hooks);
    static const BattleHooks& current();
};

} // namespace framework
