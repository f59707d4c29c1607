// The skin shop's choices and purchases.
#include <battle/screens/currency_widgets.h>
#include <battle/screens/tavik_purchase_manager.h>
#include <framework/services/sound_manager.h>
#include <framework/services/store_manager.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/prefs/preference_store.h>

namespace battle {

namespace {

using framework::ItemInfo;
using framework::StoreManager;

tp::PreferenceStore& prefs() {
    return tp::Engine::current().prefs();
}

double coins() {
    return StoreManager::GetBalance(StoreManager::DEFAULT_VIRTUAL_CURENCY);
}

void setLockerShown(ItemInfo& item, bool shown) {
    if (item.locker)
        item.locker->setActive(shown);
}

} // namespace

void TavikPurchaseManager::describe(tp::TypeDecl<TavikPurchaseManager>&) {}

void TavikPurchaseManager::resetStatics() {
    Instance = nullptr;
    OnSelectItem.clear();
}

void TavikPurchaseManager::awake() {
    if (!Instance)
        Instance = this;
}

void TavikPurchaseManager::onEnable() {
    StoreManager::OnStoreInitialized.subscribe(*this, [this] { OnStoreInitialized(); });
}

void TavikPurchaseManager::onDisable() {
    StoreManager::OnStoreInitialized.unsubscribeAll(*this);
    StoreManager::OnPurchaseComplete.unsubscribeAll(*this);
}

void TavikPurchaseManager::start() {
    if (!StoreManager::IsPurchased(kFirstCharacter))
        StoreManager::GiveProduct(kFirstCharacter, 1);
}

// The store never raises its initialised event, so this never runs; kept for a store that does.
void TavikPurchaseManager::OnStoreInitialized() {
    StoreManager::OnPurchaseComplete.subscribe(
        *this, [this](const std::string& id, bool success) { OnPurchaseComplete(id, success); });
    for (const char* id : {kFirstCharacter, kFirstStick})
        if (!StoreManager::IsPurchased(id))
            StoreManager::GiveProduct(id, 1);
}

void TavikPurchaseManager::OnPurchaseComplete(const std::string&, bool) {
    UIGamePlayCurrency::UpdateCurrency(coins());
    UIPurchasePageCurrency::UpdateCurrency(coins());
}

void TavikPurchaseManager::Select(ItemInfo& item, bool preview) {
    const std::string name = item.gameObject().name();
    if (StoreManager::IsPurchased(name)) {
        chosen(item);
        return;
    }
    if (preview)
        return;
    if (coins() < kLeastCoinsToBuy) {
        OnSelectItem.raise(item, true);
        return;
    }
    // The balance may still fall short of this item's own price: only a purchase the store
    // recorded unlocks, remembers and celebrates. The store's subscribers may destroy the item.
    const tp::Handle<ItemInfo> live = &item;
    const bool bought = StoreManager::Buy(name);
    if (!live)
        return;
    if (!bought) {
        // Without a coin product there is nothing to pay for: no coin box either.
        if (StoreManager::FindCoinProduct(name))
            OnSelectItem.raise(item, true);
        return;
    }
    Unlock(item);
    SetLastSelectedItem(item);
    if (framework::SoundManager* sound = framework::SoundManager::Instance.get())
        sound->PlaySound(sound->celebrate, 0, 0, 1, 1);
    OnSelectItem.raise(item, false);
}

void TavikPurchaseManager::chosen(ItemInfo& item) {
    Unlock(item);
    SetLastSelectedItem(item);
    OnSelectItem.raise(item, false);
}

void TavikPurchaseManager::Unlock(ItemInfo& item) {
    setLockerShown(item, false);
}

void TavikPurchaseManager::Lock(ItemInfo& item) {
    setLockerShown(item, true);
}

void TavikPurchaseManager::SetLastSelectedItem(ItemInfo& item) {
    prefs().setString(item.key, item.gameObject().name());
}

void TavikPurchaseManager::CheckLockUnlock(const std::vector<tp::Handle<tp::GameObject>>& items) {
    for (const auto& object : items) {
        ItemInfo* item = object ? object->getComponent<ItemInfo>() : nullptr;
        if (!item)
            continue;
        if (StoreManager::IsPurchased(object->name()))
            Unlock(*item);
        else
            Lock(*item);
    }
}

std::string TavikPurchaseManager::GetLastSelectedItem(const std::string& key,
                                                      const std::string& fallback) const {
    std::string stored = prefs().getString(key);
    return stored.empty() ? fallback : stored;
}

tp::GameObject*
TavikPurchaseManager::GetLastSelectedItem(const std::vector<tp::Handle<tp::GameObject>>& items,
                                          const std::string& key) const {
    const std::string stored = prefs().getString(key);
    for (const auto& item : items)
        if (item && item->name() == stored)
            return item.get();
    return items.empty() ? nullptr : items.front().get();
}

std::string TavikPurchaseManager::GetCurrentItemId(const std::string& key,
                                                   const std::string& fallback) {
    std::string stored = prefs().getString(key);
    if (!stored.empty())
        return stored;
    prefs().setString(key, fallback);
    return fallback;
}

bool TavikPurchaseManager::IsCharacterAvailable() const {
    if (coins() < kLeastCoinsToBuy)
        return false;
    const StoreManager* store = StoreManager::instance.get();
    if (!store)
        return false;
    for (const auto& product : store->nonConsumableProducts)
        if (product.currencyType == framework::CurrencyType::VIRTUAL &&
            !StoreManager::IsPurchased(product.id))
            return true;
    return false;
}

} // namespace battle
