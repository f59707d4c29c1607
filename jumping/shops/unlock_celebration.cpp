// The unlock celebration of the characters unlocked at this start, and the try characters:
// one round with a locked character of the day, for a rewarded video or for gems.

#include <jumping/round/game_controller.h>
#include <jumping/shops/jump_shop_controller.h>
#include <jumping/shops/shop_texts.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/ui/graphic.h>

namespace jumping {

namespace {

// Runs the timed unlock celebration and starts a try of a locked character. Queued character
// indices wait until startUnlockFx() begins a chain of two delayed calls, which shows the gift
// picture, then the particles, then one card for each valid index, and empties the queue. A try is
// paid with a rewarded video or with gems; the gem path goes straight on to tryBear(). Both paths
// hand the current lastPlayerBearIndex to the services first, because tryBear() overwrites it.
constexpr tp::Vec3 kCardPosition{-90, 0, 0};
constexpr tp::Vec3 kIconBesideTheme{-102, 67, 0};

void setShown(tp::GameObject* object, bool shown) {
    if (object)
        object->setActive(shown);
}

void setSprite(tp::GameObject* object, const std::string& sprite) {
    if (auto* image = object ? object->getComponent<tp::Image>() : nullptr)
        image->sprite = sprite;
}

} // namespace

void jumpShopController::queueUnlockCelebration(int32_t characterIndex) {
    unlockMenuIndexList.push_back(characterIndex);
}

void jumpShopController::startUnlockFx() {
    gameController* h = hub();
    if (!h)
        return;
    setShown(h->UIBg.get(), true);
    setShown(unlockFX.get(), true);
    if (h->isNotifyShop)
        showShopBadge();
    setShown(giftUIimage.get(), true);
    // The next step is found by its name, so this string has to change together with the method's
    // name.
    invoke("showGiftParticle", 1.0f);
}

void jumpShopController::showGiftParticle() {
    setShown(giftUIimage.get(), false);
    setShown(giftParticle.get(), true);
    invoke("showUnlockUIinfor", 0.5f);
}

void jumpShopController::showUnlockUIinfor() {
    gameController* h = hub();
    // Hidden ahead of the check below, so the effect does not stay on screen when no cards can be
    // made.
    setShown(unlockFX.get(), false);
    tp::GameObject* canvas = gameUICanvasObject.get();
    if (!h || !canvas) {
        tp::logError(tp::describeOwner(this) + ": no gameUICanvas for the unlock cards");
        // Emptied on failure too, or these characters would turn up again in the next celebration.
        unlockMenuIndexList.clear();
        return;
    }
    for (const int32_t c : unlockMenuIndexList) {
        // A bad index costs just its own card; the rest of the queue is still shown.
        if (c < 0 || static_cast<size_t>(c) >= h->bearConstruct.size())
            continue;
        const gameController::bearStruct& bear = h->bearConstruct[static_cast<size_t>(c)];
        tp::GameObject* card = engine().instantiate(unlockInforUiPrefab, canvas);
        if (!card) {
            tp::logError(tp::describeOwner(this) + ": no unlock card template \"" +
                         unlockInforUiPrefab.name + "\"");
            // Leaves the loop instead of trying the next index, since each card uses this same
            // template. The queue is still emptied below.
            break;
        }
        // unlockCardCloser searches these handles to learn whether a card is still open.
        unlockMenuNoteInforList.emplace_back(card);
        card->transform().setLocalPosition(kCardPosition);
        tp::GameObject* icon = card->find("bearIcon");
        setSprite(icon, bear.characterIcon);
        // Index 0 counts as no theme here: the icon then keeps its place from the template and the
        // theme picture is left alone.
        if (bear.unlockedThemeIndex > 0) {
            if (icon)
                icon->transform().setLocalPosition(kIconBesideTheme);
            setShown(card->find("themeIcon"), true);
            setSprite(card->find("themeIcon/Biscuit/themepic"), bear.unlockedThemeIcon);
        }
        // Without a text for this statistic the label keeps what the template holds.
        if (const std::optional<std::string> text =
                achievementText(bear.bearGotType, bear.bearGotNeedsNum))
            if (tp::GameObject* label = card->find("unlockDesTxt"))
                if (auto* t = label->getComponent<tp::Text>())
                    t->setText(*text);
    }
    unlockMenuIndexList.clear();
}

void jumpShopController::clickTryBearBtn() {
    gameController* h = hub();
    HubServices* services = h ? h->services() : nullptr;
    if (!services) {
        tp::logError(tp::describeOwner(this) + ": no service object to show a rewarded video");
        return;
    }
    services->setBeforeTryPlayBearIndex(h->lastPlayerBearIndex);
    // The purpose is set first: an outcome reported at once must find it.
    services->setVidioType(VIDEO_TYPE::TRY_UNLOCK_CHAR);
    services->showAds(kRewardedVideoKind);
    setShown(unlockCharInfor.get(), false);
}

void jumpShopController::clickTryBearDiamondBtn() {
    gameController* h = hub();
    if (!h)
        return;
    // A balance equal to the price is enough: with 5 gems and a price of 5 the try starts and 0
    // gems remain.
    if (h->currentGemNum >= h->tryCharGemsPriceNum) {
        h->currentGemNum -= h->tryCharGemsPriceNum;
        h->saveCurrGems();
        if (HubServices* services = h->services())
            services->setBeforeTryPlayBearIndex(h->lastPlayerBearIndex);
        tryBear();
    } else {
        h->openNoGemsWindow();
    }
    h->refreshGameStatusUI();
}

void jumpShopController::tryBear() {
    gameController* h = hub();
    HubServices* services = h ? h->services() : nullptr;
    if (!services) {
        tp::logError(tp::describeOwner(this) + ": no service object to hold the try");
        return;
    }
    services->setRandomCharsPlaying(false);
    services->setTryBearClick(true);
    // Stored before closeShop(), so whatever runs during the closing already finds the tried
    // character as the current one. The try-click flag is likewise up during that call and taken
    // down at the end.
    h->lastPlayerBearIndex = services->currChoosenTryBearIndex();
    closeShop();
    services->setRandomCharsPlaying(true);
    setFuncButtonSprite(accessaryFuncButton, FuncButtonDisableSprite);
    setFuncButtonSprite(levelFuncButton, FuncButtonDisableSprite);
    setFuncButtonSprite(shopFuncButton, FuncButtonDisableSprite);
    services->setTryBearClick(false);
}

} // namespace jumping
