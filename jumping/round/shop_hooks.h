// What the hub, the level chooser and the service object ask of the jumping shops.
#pragma once

#include <cstdint>
#include <functional>

namespace tp {
class GameObject;
}

namespace jumping {

// The shops (jumping/shops) fill this one seam: the character shop's celebration, badge, canvas
// and try characters, the accessory component's dressing and unlocks, and its gem windows.
// Until they register, every call does the least: a short gem balance opens no window, the bear
// wears nothing, and no try character is drawn or granted.
class ShopHooks {
public:
    virtual ~ShopHooks() = default;

    // Shows the no-gems window unless it is shown; false when there is none to show.
    virtual bool openNoGemsWindow() { return false; }
    // The gem window with the free-gems offer is up, so its countdown redraws each second.
    virtual bool isGemWindowShown() const { return false; }
    virtual void refreshGemsShopUI() {}

    // Today's try characters: the daily draw (or the reload of today's list) and the reward of a
    // watched try video.
    virtual void loadAndRandomTryChars() {}
    virtual void tryBear() {}

    // Dresses the current bear model from the stored state (after every build of the bear).
    virtual void initBearAccessary() {}
    // Unlocks the accessories whose total-score threshold is reached.
    virtual void judgeAccessaryUnlock() {}
    // Queues a character unlocked at this start for the celebration, which startUnlockFx plays.
    virtual void queueUnlockCelebration(int32_t /*characterIndex*/) {}
    virtual void startUnlockFx() {}
    // Lights the start menu's shop button badge.
    virtual void showShopBadge() {}
    // The canvas of the menus and the revive countdown; nullptr for the hub's own.
    virtual tp::GameObject* gameUICanvas() const { return nullptr; }
};

// The shops of the scene now loaded, or the do-nothing hooks. The shops set a lookup once; it
// answers nullptr while no shop is live.
using ShopHooksLookup = std::function<ShopHooks*()>;
void setShopHooksLookup(ShopHooksLookup lookup);
ShopHooks& shopHooks();

} // namespace jumping
