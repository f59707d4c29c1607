// The no-gems window, shown wherever gems run short, and the gem window with its free gems for
// a rewarded video and the countdown to the next free gems.

#include <jumping/round/game_controller.h>
#include <jumping/shops/jump_accessory_controller.h>
#include <platform/core/log.h>
#include <platform/ui/graphic.h>

namespace jumping {

namespace {

bool isShown(const tp::Handle<tp::GameObject>& object) {
    return object && object->activeSelf();
}

} // namespace

bool jumpAccessoryController::openNoGemsWindow() {
    tp::GameObject* window = noGemInforWindows.get();
    if (!window) {
        tp::logError(tp::describeOwner(this) + ": no noGemInforWindows");
        return false;
    }
    if (!window->activeSelf())
        window->setActive(true);
    return true;
}

bool jumpAccessoryController::isGemWindowShown() const {
    return isShown(purchasedGemWindows);
}

void jumpAccessoryController::clickBuyMoreGems() {
    if (tp::GameObject* gems = purchasedGemWindows.get(); gems && !gems->activeSelf())
        gems->setActive(true);
    if (isShown(noGemInforWindows))
        noGemInforWindows->setActive(false);
    refreshGemsShopUI();
}

// The revive countdown waits while a gem window is up over the revive window.
void jumpAccessoryController::restartReviveCountdown() const {
    gameController* h = hub();
    if (h && isShown(h->AgainUI) && h->savemeTimeOutCount > 0)
        h->startInvokSavemeTime();
}

void jumpAccessoryController::clickCancelBuyGems() {
    if (!isShown(noGemInforWindows))
        return;
    restartReviveCountdown();
    noGemInforWindows->setActive(false);
}

void jumpAccessoryController::clickGemsShopClose() {
    if (!isShown(purchasedGemWindows))
        return;
    restartReviveCountdown();
    purchasedGemWindows->setActive(false);
}

void jumpAccessoryController::refreshGemsShopUI() {
    tp::GameObject* window = purchasedGemWindows.get();
    if (!window || !window->find("ScrollView/Content"))
        return;
    gameController* h = hub();
    HubServices* services = h ? h->services() : nullptr;
    if (!services)
        return;
    tp::GameObject* wait = window->find("ScrollView/Content/Item0/WaitTimeText");
    if (auto* label = wait ? wait->getComponent<tp::Text>() : nullptr)
        label->setText(services->convertSecToMMSS(services->currentFreeGemsWaitInterval()));
}

void jumpAccessoryController::clickFreeGemsBtn() {
    gameController* h = hub();
    HubServices* services = h ? h->services() : nullptr;
    if (!services) {
        tp::logError(tp::describeOwner(this) + ": no service object to show a rewarded video");
        return;
    }
    // The purpose is set first: an outcome reported at once must find it.
    services->setVidioType(VIDEO_TYPE::FREE_GEMS);
    services->showAds(kRewardedVideoKind);
}

} // namespace jumping
