// The button handlers of the battle screens.
#pragma once

// Every button handler of the battle screens. No state: each handler is bound to a button in
// content and forwards to a controller, a service or a page; one whose target has no live
// instance does nothing.

#include <platform/core/component.h>
#include <platform/core/type_decl.h>

#include <cstdint>

namespace tp {
class GameObject;
}

namespace battle {

class TavikUIButton final : public tp::Component {
public:
    static constexpr double kGiftCoins = 50;
    static constexpr const char* kSocialPageSetting = "addresses.social_page";

    static void describe(tp::TypeDecl<TavikUIButton>& d);

    // The sound service's button sound.
    static void playClickSound();

    // The object carries the shop card to buy from.
    void AddUnit(tp::GameObject* card);
    void Play();
    void Replay();
    void Revive();
    void Home();
    void NextLevel();
    void Back();
    void Purchase();
    void PurchasePopUp();
    void Settings();
    void CloseSettingsButton();
    void ShowHome();
    void ToggleSound();
    void Like();
    void WatchAd();
    void GiveCoin();
    void FreeGift();
    void CardCollectionButton();
    void OpenCardBox(bool archerTab);
    void MergePannelGetItButton();
    void DeactiveButton(tp::GameObject* object);
    void DisableButton(tp::GameObject* object);
    void Achievements() { playClickSound(); }
    void Leaderboard() { playClickSound(); }
    void More() { playClickSound(); }
    void OpenFreeGiftPanel() { playClickSound(); }
    void OpenCharacterGiftPanel() { playClickSound(); }
    void PlayButtonSound() { playClickSound(); }
    void Share() { playClickSound(); }
    void Rank() { playClickSound(); }
    void Rate() { playClickSound(); }
    void PurchaseCoin(int32_t) {}
    void UnlockItem(bool) {}
    void Skip() {}
};

} // namespace battle
