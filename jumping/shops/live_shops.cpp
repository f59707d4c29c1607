// The shop hooks answered by the scene's character shop and accessory component, when present.
#include <jumping/round/game_controller.h>
#include <jumping/shops/jump_accessory_controller.h>
#include <jumping/shops/jump_shop_controller.h>
#include <jumping/shops/live_shops.h>
#include <jumping/shops/try_characters.h>

namespace jumping {

// Passes each hook on to the shop or accessory component of the current scene, reached through the
// hub at the time of the call. When the hub, its object or the component is absent, the hook does
// nothing or answers false or null. One static object serves all callers, so tryCharCandidates
// outlives a scene change, while no component pointer is kept.
ShopHooks* LiveShops::find() {
    static LiveShops shops;
    return gameController::find() ? &shops : nullptr;
}

// Looked up afresh on each call, so the result should not be stored across a scene load.
jumpShopController* LiveShops::shop() {
    gameController* hub = gameController::find();
    tp::GameObject* object = hub ? hub->gameShopControoler.get() : nullptr;
    return object ? object->getComponent<jumpShopController>() : nullptr;
}

jumpAccessoryController* LiveShops::accessories() {
    gameController* hub = gameController::find();
    tp::GameObject* object = hub ? hub->accessaryController.get() : nullptr;
    return object ? object->getComponent<jumpAccessoryController>() : nullptr;
}

// False also covers a scene without the accessory component.
bool LiveShops::openNoGemsWindow() {
    jumpAccessoryController* a = accessories();
    return a && a->openNoGemsWindow();
}

bool LiveShops::isGemWindowShown() const {
    jumpAccessoryController* a = accessories();
    return a && a->isGemWindowShown();
}

void LiveShops::refreshGemsShopUI() {
    if (jumpAccessoryController* a = accessories())
        a->refreshGemsShopUI();
}

void LiveShops::loadAndRandomTryChars() {
    // The jumping:: prefix is required: inside this method the plain name finds the member, which
    // hides the free function.
    if (gameController* hub = gameController::find())
        jumping::loadAndRandomTryChars(*hub, tryCharCandidates);
}

void LiveShops::tryBear() {
    if (jumpShopController* s = shop())
        s->tryBear();
}

void LiveShops::initBearAccessary() {
    if (jumpAccessoryController* a = accessories())
        a->initBearAccessary();
}

void LiveShops::judgeAccessaryUnlock() {
    if (jumpAccessoryController* a = accessories())
        a->judgeAccessaryUnlock();
}

void LiveShops::queueUnlockCelebration(int32_t characterIndex) {
    if (jumpShopController* s = shop())
        s->queueUnlockCelebration(characterIndex);
}

void LiveShops::startUnlockFx() {
    if (jumpShopController* s = shop())
        s->startUnlockFx();
}

void LiveShops::showShopBadge() {
    if (jumpShopController* s = shop())
        s->showShopBadge();
}

// Callers must expect null here.
tp::GameObject* LiveShops::gameUICanvas() const {
    jumpShopController* s = shop();
    return s ? s->gameUICanvas() : nullptr;
}

} // namespace jumping
