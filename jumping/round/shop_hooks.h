// What the hub, the level chooser and the service object ask of the jumping shops.
#pragma once

#include <functional>

namespace jumping {

// The shops (jumping/shops) fill this one seam: the gem windows of the accessory shop and the
// try characters of the character shop. Until they register, every call does the least: a short
// gem balance opens no window, and no try character is drawn or granted.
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
};

// The shops of the scene now loaded, or the do-nothing hooks. The shops set a lookup once; it
// answers nullptr while no shop is live.
using ShopHooksLookup = std::function<ShopHooks*()>;
void setShopHooksLookup(ShopHooksLookup lookup);
ShopHooks& shopHooks();

} // namespace jumping
