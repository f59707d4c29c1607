// A shop card's price by the charts, its buy or free look, and the unit given for a video.
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_grid_view.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/play/tavik_marge_controller.h>
#include <battle/play/tavik_player_controller.h>
#include <battle/screens/page_navigator.h>
#include <battle/screens/shop_texts.h>
#include <battle/screens/tavik_unit_info.h>
#include <framework/services/ads.h>
#include <framework/services/store_manager.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>
#include <platform/prefs/preference_store.h>
#include <platform/text/number_text.h>
#include <platform/ui/graphic.h>
#include <platform/ui/selectable.h>

#include <algorithm>

namespace battle {

namespace {

// Prices a shop card and chooses its look from the coins and the level. On start the card hides
// itself if its kind is not owned, and otherwise goes through UpdatePrice, which sets freeLook_.
// While that flag is set, update keeps the button in line with the ad service. CheckForTutorial
// puts the tutorial price over the computed one, so it has to run after UpdatePrice.
constexpr int32_t kTutorialStepBuyArcher = 2;
constexpr double kTutorialPrice = 2;

// Falls back to the stored number without a level controller, unlike GetBasePrice, which gives -1
// then.
int32_t currentLevelNo() {
    if (const TavikLevelController* level = TavikController::level())
        return level->GetCurrentLevelNo();
    return tp::Engine::current().prefs().getInt(TavikLevelController::LEVEL_NO_KEY, 0);
}

double coins() {
    return framework::StoreManager::GetBalance(framework::StoreManager::DEFAULT_VIRTUAL_CURENCY);
}

void setText(const tp::Handle<tp::Text>& label, const std::string& text) {
    if (tp::Text* shown = label.get())
        shown->setText(text);
}

void setSprite(const tp::Handle<tp::Image>& image, const std::string& sprite) {
    if (tp::Image* shown = image.get())
        shown->sprite = sprite;
}

} // namespace

void TavikUnitInfo::describe(tp::TypeDecl<TavikUnitInfo>& d) {
    using U = TavikUnitInfo;
    d.field("unitID", &U::unitID)
        .field("price", &U::price)
        .field("isUnlocked", &U::isUnlocked)
        .field("priceText", &U::priceText)
        .field("buttonBg", &U::buttonBg)
        .field("typeLogo", &U::typeLogo)
        .field("itemButton", &U::itemButton)
        .field("buySprite", &U::buySprite)
        .field("adsSprite", &U::adsSprite)
        .field("adIcon", &U::adIcon)
        .field("coinIcon", &U::coinIcon)
        .method("InitializeUnit", &U::InitializeUnit)
        .method("UpdatePrice", &U::UpdatePrice)
        .method("CheckForTutorial", &U::CheckForTutorial);
    d.state("freeLook", &U::freeLook_);
}

// With a step of 50, counts of 0, 1 and 2 all give 50, and a count of 4 gives 150. The lower bound
// of 1 keeps the price from reaching zero or below for a positive step.
double TavikUnitInfo::priceFor(double ownedCount, int32_t step) {
    return std::max(ownedCount - 1, 1.0) * static_cast<double>(step);
}

void TavikUnitInfo::start() {
    InitializeUnit();
}

void TavikUnitInfo::update() {
    IsRewardADCountDownFinish();
}

// Nothing in the card's own update brings a hidden card back; this has to be called again once the
// kind is owned.
void TavikUnitInfo::InitializeUnit() {
    if (!framework::StoreManager::IsPurchased(unitID)) {
        gameObject().setActive(false);
        return;
    }
    gameObject().setActive(true);
    UpdatePrice();
}

void TavikUnitInfo::UpdatePrice() {
    const double owned = framework::StoreManager::GetBalance(unitID);
    const TavikMargeController* catalogue = TavikController::catalogue();
    const int32_t step = catalogue ? catalogue->GetUnitPriceIncrementDelta(unitID) : -1;
    const int32_t base = GetBasePrice();
    // A -1 from either lookup leaves price and label as they were, and the look below is then
    // chosen by the old price. The base only takes part in this test, not in the sum.
    if (base == -1 || step == -1) {
        tp::logInfo("got NO ITEM " + std::to_string(step) + "  " + std::to_string(base) + " id " +
                    unitID);
    } else {
        price = priceFor(owned, step);
        setText(priceText, UI::changeBigNumToGameStr(price));
    }

    // Exactly enough coins count as affordable. With a price of 150 and 100 coins, level 2
    // disables the button while level 3 turns to the free look.
    const bool affordable = price <= coins();
    const bool freeLookLevels = currentLevelNo() >= kFirstFreeLookLevel;
    if (!affordable && freeLookLevels) {
        setSprite(buttonBg, adsSprite);
        setSprite(typeLogo, adIcon);
        setText(priceText, freeLabel(tp::systemLanguage()));
        // The button is not set here, because update does so on every frame while this flag is on.
        freeLook_ = true;
    } else if (!affordable) {
        setInteractable(false);
    } else if (freeLookLevels) {
        // An earlier free look may have replaced the sprites and the label, so all of them are put
        // back.
        setSprite(buttonBg, buySprite);
        setSprite(typeLogo, coinIcon);
        setText(priceText, UI::changeBigNumToGameStr(price));
        freeLook_ = false;
        setInteractable(true);
    } else {
        setInteractable(true);
    }
}

// Uses the Button on the card's own object, not itemButton, and copies the ad service's flag as it
// is. Without the service the button keeps its last state.
void TavikUnitInfo::IsRewardADCountDownFinish() {
    if (!freeLook_)
        return;
    tp::Button* button = gameObject().getComponent<tp::Button>();
    const framework::Ads* ads = framework::Ads::Instance.get();
    if (button && ads)
        button->setInteractable(ads->isRewardADCountDown);
}

int32_t TavikUnitInfo::GetBasePrice() const {
    const TavikLevelController* level = TavikController::level();
    if (!level)
        return -1;
    const std::vector<int32_t>& chart = level->unitBasePriceChart;
    // Level 25 reads entry 20 and a negative number reads entry 0. The size test is still needed,
    // since a chart of 10 entries has nothing for level 15.
    const int32_t index = std::clamp(level->GetCurrentLevelNo(), 0, kLastPricedLevel);
    if (static_cast<size_t>(index) >= chart.size())
        return -1;
    return chart[static_cast<size_t>(index)];
}

void TavikUnitInfo::GetUnitFree(TavikGridView& cell, int32_t generation) {
    TavikPlayerController* players = TavikController::players();
    // Tested before the product is given, so that no unit is added to the balance without being
    // placed on the grid.
    if (!players) {
        tp::logError(tp::describeOwner(this) + ": no player controller for the rewarded unit");
        return;
    }
    framework::StoreManager::GiveProduct(unitID, 1);
    players->SpawnUnitInPlayerGrid(cell, unitID, generation, true);
}

// Applies only to the archer card at stored step 2, and sets price and label but not the button.
// The 2 has to match the constant of the same name in the menu tutorial, which writes the same
// card.
void TavikUnitInfo::CheckForTutorial() {
    const int32_t step = engine().prefs().getInt(TavikLevelController::LEVEL_TUTORIAL_KEY, 0);
    if (step != kTutorialStepBuyArcher || unitID != "archar")
        return;
    price = kTutorialPrice;
    setText(priceText, UI::changeBigNumToGameStr(price));
}

void TavikUnitInfo::setInteractable(bool on) {
    if (tp::Button* button = itemButton.get())
        button->setInteractable(on);
}

} // namespace battle
