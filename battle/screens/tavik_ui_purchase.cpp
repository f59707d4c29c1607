// The skin shop page: lists opened on their choices, the coin box and the shake.
#include <battle/screens/currency_widgets.h>
#include <battle/screens/tavik_purchase_manager.h>
#include <battle/screens/tavik_ui_purchase.h>
#include <framework/services/incentive_pop_up.h>
#include <framework/services/sound_manager.h>
#include <framework/services/store_manager.h>
#include <framework/utilities/scroll_snap_layout_group.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>
#include <platform/prefs/preference_store.h>
#include <platform/tween/tweens.h>

#include <string>

namespace battle {

namespace {

using framework::ItemInfo;
using framework::ScrollSnapLayoutGroup;
using framework::StoreManager;

} // namespace

// Drives the skin shop page: it opens both lists on their remembered items, selects owned items as
// they are scrolled to, and answers a lack of coins. A scroll selection goes from a list's
// OnSelect through previewOwned to the purchase manager. The manager's own OnSelectItem event
// comes back to this page, which reacts only when the coins fall short. The manager subscription
// lasts while the page is enabled, whereas the list subscriptions run from start to onDestroy.
void TavikUIPurchase::describe(tp::TypeDecl<TavikUIPurchase>& d) {
    d.field("coinRoot", &TavikUIPurchase::coinRoot)
        .field("playerGroup", &TavikUIPurchase::playerGroup)
        .field("stickGroup", &TavikUIPurchase::stickGroup)
        .method("NotEnoughVC", &TavikUIPurchase::NotEnoughVC)
        .method("OnUIDisabling", &TavikUIPurchase::OnUIDisabling);
}

// The first page to wake keeps the slot; a second one leaves it alone while the first is still
// there.
void TavikUIPurchase::awake() {
    if (!Instance)
        Instance = this;
}

void TavikUIPurchase::onEnable() {
    TavikPurchaseManager::OnSelectItem.subscribe(
        *this, [this](ItemInfo& item, bool notEnough) { OnSelectItem(item, notEnough); });
}

void TavikUIPurchase::onDisable() {
    TavikPurchaseManager::OnSelectItem.unsubscribeAll(*this);
}

void TavikUIPurchase::start() {
    // Read once, so that both counters show the same balance.
    const double balance = StoreManager::GetBalance(StoreManager::DEFAULT_VIRTUAL_CURENCY);
    UIGamePlayCurrency::UpdateCurrency(balance);
    UIPurchasePageCurrency::UpdateCurrency(balance);

    const tp::Handle<ScrollSnapLayoutGroup> lists[] = {playerGroup, stickGroup};
    // Each list is moved before it is activated and before the handlers are attached, so a
    // selection raised by this opening move would not reach previewOwned.
    for (const auto& list : lists)
        if (list)
            SetPositions(*list);
    for (const auto& list : lists)
        if (list)
            list->gameObject().setActive(true);
    if (ScrollSnapLayoutGroup* list = playerGroup.get())
        playerSubscription = list->OnSelect.subscribe(
            *this, [this](tp::GameObject& item) { Player_ScrollSnapLayoutGroup_OnSelect(item); });
    if (ScrollSnapLayoutGroup* list = stickGroup.get())
        stickSubscription = list->OnSelect.subscribe(
            *this, [this](tp::GameObject& item) { Stick_ScrollSnapLayoutGroup_OnSelect(item); });
}

void TavikUIPurchase::onDestroy() {
    // The list may be gone before the page, hence the check; the id removes just the handler added
    // in start.
    if (ScrollSnapLayoutGroup* list = playerGroup.get())
        list->OnSelect.unsubscribe(playerSubscription);
    if (ScrollSnapLayoutGroup* list = stickGroup.get())
        list->OnSelect.unsubscribe(stickSubscription);
}

void TavikUIPurchase::SetPositions(ScrollSnapLayoutGroup& list) {
    if (list.items.empty() || !list.items.front())
        return;
    // The key of the first item stands for the whole list, so the items of one list have to share
    // it. The preference under that key holds the name of the chosen object.
    const ItemInfo* first = list.items.front()->getComponent<ItemInfo>();
    if (!first)
        return;
    const std::string chosen = engine().prefs().getString(first->key);
    // The first object with the stored name wins; without a match the list stays where it is.
    for (const auto& item : list.items)
        if (item && item->name() == chosen) {
            list.MoveTo(*item);
            return;
        }
}

void TavikUIPurchase::Player_ScrollSnapLayoutGroup_OnSelect(tp::GameObject& item) {
    previewOwned(item);
}

void TavikUIPurchase::Stick_ScrollSnapLayoutGroup_OnSelect(tp::GameObject& item) {
    previewOwned(item);
}

// A locked item scrolled to the centre is only looked at; a tap buys it.
void TavikUIPurchase::previewOwned(tp::GameObject& item) {
    // The object's name doubles as the product id, so renaming an item in the scene changes both
    // this ownership test and the remembered choice.
    if (!StoreManager::IsPurchased(item.name()))
        return;
    ItemInfo* info = item.getComponent<ItemInfo>();
    TavikPurchaseManager* manager = TavikPurchaseManager::Instance.get();
    if (info && manager)
        manager->Select(*info, true);
}

void TavikUIPurchase::OnSelectItem(ItemInfo&, bool notEnoughCurrency) {
    if (notEnoughCurrency)
        NotEnoughVC();
}

// The pop-up, the shake and the sound are independent: a missing one does not stop the others.
void TavikUIPurchase::NotEnoughVC() {
    if (framework::IncentivePopUp* box = framework::IncentivePopUp::Instance.get())
        box->OpenCoinPopUp();
    // A shake still running is ended first, or two sequences would move the same x at once. It may
    // stop off centre, which the last leg of the new one corrects.
    if (shakeSequence.isPlaying())
        shakeSequence.kill();
    if (tp::GameObject* root = coinRoot.get()) {
        tp::Transform& t = root->transform();
        shakeSequence = tp::tween::sequence();
        // Three legs of 0.1 s go to x -9, 9 and 0, about 0.3 s in all. The last one ends at local
        // x 0, so coinRoot has to rest there.
        shakeSequence.append(tp::tween::localMoveX(t, -kShakeReach, kShakeStep))
            .append(tp::tween::localMoveX(t, kShakeReach, kShakeStep))
            .append(tp::tween::localMoveX(t, 0, kShakeStep));
    } else {
        tp::logError(tp::describeOwner(this) + ": no coinRoot to shake");
    }
    if (framework::SoundManager* sound = framework::SoundManager::Instance.get())
        sound->PlaySound(sound->notEnoughVC, 0, 0, 1, 1);
}

// There is nothing to wait for on closing, so the answer is given at once; an empty callback is
// accepted.
void TavikUIPurchase::OnUIDisabling(tp::BoolCallback completion) {
    if (completion)
        completion(true);
}

} // namespace battle
