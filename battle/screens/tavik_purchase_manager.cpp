// The skin shop's choices and purchases.
#include <battle/screens/currency_widgets.h>
#include <battle/screens/tavik_purchase_manager.h>
#include <framework/services/sound_manager.h>
#include <framework/services/store_manager.h>
#include <framework/utilities/scroll_rect_snap.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/maths/random.h>
#include <platform/prefs/preference_store.h>

namespace battle {

namespace {

using framework::ItemInfo;
using framework::StoreManager;

// Decides what a tap on a shop item does and remembers the choice. Select() splits on ownership:
// an owned item is chosen at once, another must first pass the coin floor and a store purchase.
// Both paths end by hiding the locker, saving the item's name under its key and raising
// OnSelectItem, whose flag is false for a selection and true when coins are short. The store holds
// ownership and the balance, and the preferences hold the last choice, which the lookup functions
// turn back into items.
tp::PreferenceStore& prefs() {
    return tp::Engine::current().prefs();
}

double coins() {
    return StoreManager::GetBalance(StoreManager::DEFAULT_VIRTUAL_CURENCY);
}

// Accepts a bare name such as "hero_2" and refuses "a/b" or "..", so that folder + name stays
// directly under the folder.
bool isPlainItemName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
           name.find("..") == std::string::npos;
}

// Items without a locker object are left as they are.
void setLockerShown(ItemInfo& item, bool shown) {
    if (item.locker)
        item.locker->setActive(shown);
}

} // namespace

void TavikPurchaseManager::describe(tp::TypeDecl<TavikPurchaseManager>&) {}

// Clears both the instance and the listeners, so no callback from an earlier run survives a
// process reset.
void TavikPurchaseManager::resetStatics() {
    Instance = nullptr;
    OnSelectItem.clear();
}

void TavikPurchaseManager::awake() {
    // The first live manager keeps the role; later ones do not replace it.
    if (!Instance)
        Instance = this;
}

void TavikPurchaseManager::onEnable() {
    StoreManager::OnStoreInitialized.subscribe(*this, [this] { OnStoreInitialized(); });
}

void TavikPurchaseManager::onDisable() {
    StoreManager::OnStoreInitialized.unsubscribeAll(*this);
    // This subscription is made in OnStoreInitialized(), not in onEnable(), but must end here too
    // because its callback captures this.
    StoreManager::OnPurchaseComplete.unsubscribeAll(*this);
}

void TavikPurchaseManager::start() {
    // The ownership test keeps repeated starts from giving the product again.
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
    // Both counters are read afresh from the store, so the id and the success flag play no part.
    UIGamePlayCurrency::UpdateCurrency(coins());
    UIPurchasePageCurrency::UpdateCurrency(coins());
}

void TavikPurchaseManager::Select(ItemInfo& item, bool preview) {
    // A copy, so the name outlives the item if a store subscriber destroys it during the purchase.
    const std::string name = item.gameObject().name();
    if (StoreManager::IsPurchased(name)) {
        chosen(item);
        return;
    }
    // A preview may choose an owned item but must not spend coins, so it stops before the
    // purchase.
    if (preview)
        return;
    // A floor for the whole shop, checked before the store is asked; the item's own price is left
    // to Buy().
    if (coins() < kLeastCoinsToBuy) {
        OnSelectItem.raise(item, true);
        return;
    }
    // The balance may still fall short of this item's own price: only a purchase the store
    // recorded unlocks, remembers and celebrates. The store's subscribers may destroy the item.
    const tp::Handle<ItemInfo> live = &item;
    const bool bought = StoreManager::Buy(name);
    // The handle empties when the item is destroyed; going on would use a dangling reference.
    if (!live)
        return;
    if (!bought) {
        // Without a coin product there is nothing to pay for: no coin box either.
        if (StoreManager::FindCoinProduct(name))
            OnSelectItem.raise(item, true);
        return;
    }
    // The counters' own updater waits on an event the store never raises: the shop would go on
    // showing the coins from before the purchase.
    OnPurchaseComplete(name, true);
    Unlock(item);
    SetLastSelectedItem(item);
    if (framework::SoundManager* sound = framework::SoundManager::Instance.get())
        sound->PlaySound(sound->celebrate, 0, 0, 1, 1);
    OnSelectItem.raise(item, false);
}

void TavikPurchaseManager::chosen(ItemInfo& item) {
    Unlock(item);
    // Saved before the event is raised, so listeners that read the preference see the new choice.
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
    // Items that share a key share one remembered choice, and the latest selection overwrites it.
    prefs().setString(item.key, item.gameObject().name());
}

void TavikPurchaseManager::CheckLockUnlock(const std::vector<tp::Handle<tp::GameObject>>& items) {
    for (const auto& object : items) {
        // Empty handles and objects without item data are skipped, so a strip may hold plain
        // decoration.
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
    // Unlike GetCurrentItemId(), this leaves the preference unwritten when it returns the
    // fallback.
    return stored.empty() ? fallback : stored;
}

tp::GameObject*
TavikPurchaseManager::GetLastSelectedItem(const std::vector<tp::Handle<tp::GameObject>>& items,
                                          const std::string& key) const {
    const std::string stored = prefs().getString(key);
    for (const auto& item : items)
        if (item && item->name() == stored)
            return item.get();
    // An unknown name falls back to the first entry. The result is null for an empty list or when
    // that entry's object is gone.
    return items.empty() ? nullptr : items.front().get();
}

std::string TavikPurchaseManager::GetCurrentItemId(const std::string& key,
                                                   const std::string& fallback) {
    std::string stored = prefs().getString(key);
    if (!stored.empty())
        return stored;
    // Stores the fallback, so later reads of this key find it as though the player had chosen it.
    prefs().setString(key, fallback);
    return fallback;
}

bool TavikPurchaseManager::IsCharacterAvailable() const {
    // True needs the floor covered and at least one unowned product priced in virtual currency;
    // that product's price is not compared.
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

const ItemInfo* TavikPurchaseManager::GetItemInfo(const std::string& folder,
                                                  const std::string& name) {
    if (!isPlainItemName(name))
        return nullptr;
    // Finds the template by its path and reads its data without creating an object. The pointer
    // belongs to the template.
    const tp::GameObject* item = tp::Engine::current().findTemplate(folder + name);
    return item ? item->getComponent<ItemInfo>() : nullptr;
}

const ItemInfo* TavikPurchaseManager::GetCurrentItemInfo(const std::string& folder,
                                                         const std::string& key,
                                                         const std::string& fallback) const {
    const std::string stored = prefs().getString(key);
    // A stored name that is malformed or no longer matches a template falls through to the
    // fallback, which may itself give null.
    if (isPlainItemName(stored))
        if (const ItemInfo* item = GetItemInfo(folder, stored))
            return item;
    return GetItemInfo(folder, fallback);
}

float TavikPurchaseManager::GetItemXPos(const framework::ScrollRectSnap& strip,
                                        const std::string& name) {
    for (size_t k = 0; k < strip.items.size(); ++k)
        if (strip.items[k] && strip.items[k]->name() == name)
            return -strip.padding.x * static_cast<float>(k);
    return 0;
}

const ItemInfo* TavikPurchaseManager::UnlockRandomCharacter(const std::string& folder,
                                                            const std::string&) {
    // The list is a member that outlives the call, so it must be emptied or products bought since
    // would still be drawn.
    lockedProductIds.clear();
    if (const StoreManager* store = StoreManager::instance.get())
        for (const auto& product : store->nonConsumableProducts)
            if (!StoreManager::IsPurchased(product.id))
                lockedProductIds.push_back(product.id);
    // Checked before the draw, since an empty list has no valid index.
    if (lockedProductIds.empty())
        return nullptr;
    const std::string id = lockedProductIds[tp::processRandom().index(lockedProductIds.size())];
    // Goes through a real purchase, so a refusal by the store yields null and unlocks nothing.
    if (!StoreManager::Buy(id))
        return nullptr;
    // Null is possible even after a successful purchase, when no template in the folder carries
    // the product's id.
    return GetItemInfo(folder, id);
}

} // namespace battle
