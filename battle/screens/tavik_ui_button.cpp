// Each button's forward to its controller, service or page, with the click sound.
#include <battle/play/battle_screens.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_game_controller.h>
#include <battle/play/tavik_global_data.h>
#include <battle/play/tavik_player_controller.h>
#include <battle/screens/page_navigator.h>
#include <battle/screens/tavik_ui_button.h>
#include <battle/screens/tavik_ui_game_over.h>
#include <battle/screens/tavik_ui_menu.h>
#include <battle/screens/tavik_unit_info.h>
#include <battle/screens/unit_purchase.h>
#include <framework/services/incentive_pop_up.h>
#include <framework/services/incentive_service.h>
#include <framework/services/navigation.h>
#include <framework/services/sound_manager.h>
#include <framework/services/store_manager.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>
#include <platform/services/web_browser.h>

namespace battle {

namespace {

// Turns button presses into calls on whichever controller, service or page is live. Handlers look
// their target up at the moment of the press, through a static Instance, a TavikController
// accessor or navigator(), and keep no pointer afterwards, so a target replaced between two
// presses is picked up by the next one. Sounds go through playSound and gifts through the store's
// GiveProduct. State shared with other code sits in TavikGlobalData: Play reads the fight flags
// and Purchase sets the page flag.
UI* navigator() {
    return UI::Instance.get();
}

// Takes a pointer to member instead of a source, so the field is read only after the service is
// known to be live. Callers can name a sound without checking for the service themselves.
void playSound(tp::Handle<tp::AudioSource> framework::SoundManager::*source) {
    if (framework::SoundManager* sound = framework::SoundManager::Instance.get())
        sound->PlaySound(sound->*source, 0, 0, 1, 1);
}

} // namespace

// Registers the handlers by name. A handler added to the class must be added here too, or it is
// not registered; the ones with empty bodies are listed as well.
void TavikUIButton::describe(tp::TypeDecl<TavikUIButton>& d) {
    using B = TavikUIButton;
    d.method("AddUnit", &B::AddUnit)
        .method("Play", &B::Play)
        .method("Replay", &B::Replay)
        .method("Revive", &B::Revive)
        .method("Home", &B::Home)
        .method("NextLevel", &B::NextLevel)
        .method("Back", &B::Back)
        .method("Purchase", &B::Purchase)
        .method("PurchasePopUp", &B::PurchasePopUp)
        .method("Settings", &B::Settings)
        .method("CloseSettingsButton", &B::CloseSettingsButton)
        .method("ShowHome", &B::ShowHome)
        .method("ToggleSound", &B::ToggleSound)
        .method("Like", &B::Like)
        .method("WatchAd", &B::WatchAd)
        .method("GiveCoin", &B::GiveCoin)
        .method("FreeGift", &B::FreeGift)
        .method("CardCollectionButton", &B::CardCollectionButton)
        .method("OpenCardBox", &B::OpenCardBox)
        .method("MergePannelGetItButton", &B::MergePannelGetItButton)
        .method("DeactiveButton", &B::DeactiveButton)
        .method("DisableButton", &B::DisableButton)
        .method("Achievements", &B::Achievements)
        .method("Leaderboard", &B::Leaderboard)
        .method("More", &B::More)
        .method("OpenFreeGiftPanel", &B::OpenFreeGiftPanel)
        .method("OpenCharacterGiftPanel", &B::OpenCharacterGiftPanel)
        .method("PlayButtonSound", &B::PlayButtonSound)
        .method("Share", &B::Share)
        .method("Rank", &B::Rank)
        .method("Rate", &B::Rate)
        .method("PurchaseCoin", &B::PurchaseCoin)
        .method("UnlockItem", &B::UnlockItem)
        .method("Skip", &B::Skip);
}

void TavikUIButton::playClickSound() {
    playSound(&framework::SoundManager::button);
}

// Unlike the plain forwards, this one logs when it cannot act: a null object, an object without a
// TavikUnitInfo and a missing player controller all end in the same error, and purchaseUnit is not
// reached.
void TavikUIButton::AddUnit(tp::GameObject* card) {
    TavikUnitInfo* info = card ? card->getComponent<TavikUnitInfo>() : nullptr;
    TavikPlayerController* players = TavikController::players();
    if (!info || !players) {
        tp::logError(tp::describeOwner(this) + ": no shop card or player controller to buy from");
        return;
    }
    purchaseUnit(*players, *info);
}

// Starts a fight only from the preparation phase. The result page sets isBattleOver when it
// starts, and the menu page clears both flags when it starts, so presses in between are ignored.
void TavikUIButton::Play() {
    if (TavikGlobalData::isInFight || TavikGlobalData::isBattleOver)
        return;
    if (TavikGameController* game = TavikController::game())
        game->DoPlay();
}

void TavikUIButton::Replay() {
    if (TavikGameController* game = TavikController::game())
        game->DoReplay();
}

void TavikUIButton::Revive() {
    if (TavikGameController* game = TavikController::game())
        game->DoRevive();
}

void TavikUIButton::Home() {
    if (framework::Navigation* navigation = framework::Navigation::Instance.get())
        navigation->LoadScene(0, true);
}

void TavikUIButton::NextLevel() {
    if (TavikUIGameOver* result = TavikUIGameOver::Instance.get())
        result->GoNextLevel();
}

void TavikUIButton::Back() {
    if (framework::Navigation* navigation = framework::Navigation::Instance.get())
        navigation->Back();
}

void TavikUIButton::Purchase() {
    // Raised before Show, so code that runs while the page opens already sees the flag set.
    TavikGlobalData::isPurchasePageOpened = true;
    if (UI* ui = navigator())
        ui->Show(ui->purchasePrefab, true, true);
}

void TavikUIButton::PurchasePopUp() {
    if (framework::IncentivePopUp* box = framework::IncentivePopUp::Instance.get())
        box->OpenCoinPopUp();
}

void TavikUIButton::Settings() {
    // The menu toggles its panel, so a second press on the same button closes it again.
    // CloseSettingsButton below only ever hides it, and plays no click.
    if (TavikUIMenu* menu = TavikUIMenu::Instance.get())
        menu->OpenSettingsButton();
    playClickSound();
}

void TavikUIButton::CloseSettingsButton() {
    if (TavikUIMenu* menu = TavikUIMenu::Instance.get())
        menu->CloseSettingsButton();
}

void TavikUIButton::ShowHome() {
    if (TavikUIMenu* menu = TavikUIMenu::Instance.get())
        menu->ShowHome();
}

void TavikUIButton::ToggleSound() {
    // One callback for the whole run: the sound service may keep it.
    static const tp::BoolCallback onToggled = [](bool) { playClickSound(); };
    // The click is left to the callback, so it is the service that decides when it sounds. The
    // callback captures nothing and therefore does not depend on this button staying alive.
    if (framework::SoundManager* sound = framework::SoundManager::Instance.get())
        sound->ToggleSound(onToggled);
}

void TavikUIButton::Like() {
    playClickSound();
    // Passes the name of a setting, not an address; the address itself is looked up from the
    // settings.
    tp::openSettingsAddress(kSocialPageSetting);
}

void TavikUIButton::WatchAd() {
    playClickSound();
    if (TavikUIGameOver* result = TavikUIGameOver::Instance.get())
        if (tp::GameObject* box = result->watchAd.get())
            box->setActive(false);
}

// Gives the 50 coins and nothing else: no sound, no stored offer time and no box to hide, which is
// what separates it from FreeGift.
void TavikUIButton::GiveCoin() {
    framework::StoreManager::GiveProduct(framework::StoreManager::DEFAULT_VIRTUAL_CURENCY,
                                         kGiftCoins);
}

// Collects the gift in one go: coins first, then the offer's stored time and flag, then the unlock
// sound. Hiding the box comes last because it alone needs a live result page; the steps before it
// run without one.
void TavikUIButton::FreeGift() {
    playClickSound();
    framework::StoreManager::GiveProduct(framework::StoreManager::DEFAULT_VIRTUAL_CURENCY,
                                         kGiftCoins);
    framework::IncentiveService::SaveCurrentTime(framework::IncentiveService::kDailyOfferTimeKey);
    framework::IncentiveService::SetFlagToFirstTimeOffer();
    playSound(&framework::SoundManager::unlock);
    if (TavikUIGameOver* result = TavikUIGameOver::Instance.get())
        if (tp::GameObject* box = result->freeGift.get())
            box->setActive(false);
}

void TavikUIButton::CardCollectionButton() {
    if (UI* ui = navigator())
        ui->OpenCardBox(true);
}

// The button's binding chooses the tab here, while CardCollectionButton passes true each time.
void TavikUIButton::OpenCardBox(bool archerTab) {
    if (UI* ui = navigator())
        ui->OpenCardBox(archerTab);
}

void TavikUIButton::MergePannelGetItButton() {
    if (UI* ui = navigator())
        ui->HideMergePannel();
}

void TavikUIButton::DeactiveButton(tp::GameObject* object) {
    if (object)
        object->setActive(false);
}

// Has the same effect as DeactiveButton: the whole object is deactivated, not merely made
// unresponsive to presses. A binding without an object is ignored.
void TavikUIButton::DisableButton(tp::GameObject* object) {
    if (object)
        object->setActive(false);
}

} // namespace battle
