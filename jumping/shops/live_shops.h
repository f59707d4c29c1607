// The shops' answer to the hub's and the service object's hooks: the character shop and the
// accessory component of the scene now loaded, found through the hub.
#pragma once

#include <jumping/round/shop_hooks.h>

#include <cstdint>
#include <vector>

namespace jumping {

class jumpAccessoryController;
class jumpShopController;
class gameController;

class LiveShops final : public ShopHooks {
public:
    // The hooks while a hub is live, else nullptr.
    static ShopHooks* find();

    bool openNoGemsWindow() override;
    bool isGemWindowShown() const override;
    void refreshGemsShopUI() override;
    void loadAndRandomTryChars() override;
    void tryBear() override;
    void initBearAccessary() override;
    void judgeAccessaryUnlock() override;
    void queueUnlockCelebration(int32_t characterIndex) override;
    void startUnlockFx() override;
    void showShopBadge() override;
    tp::GameObject* gameUICanvas() const override;

private:
    // The locked characters of the last draw.
    std::vector<int32_t> tryCharCandidates;

    static jumpShopController* shop();
    static jumpAccessoryController* accessories();
};

} // namespace jumping
