// Balances and purchases in the preference store, the busy indicator and the skin shop's items.
#include <framework/services/store_manager.h>
#include <framework/services/store_value_text.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>
#include <platform/prefs/preference_store.h>

namespace framework {

namespace {

// Keeps balances and ownership as text values in the preference store, where a product counts as
// owned once its value is above 0. Buy finds a coin-priced product in the live store, moves the
// price out of the paying balance, and announces the result through OnPurchaseComplete while
// LoaderService shows and hides the busy indicator around the work. ItemInfo reads the same
// ownership values to set its lock and hands selection to a registered skin shop handler.
tp::PreferenceStore& prefs() {
    return tp::Engine::current().prefs();
}

// The value under key as GetBalance reads it: an empty text becomes "0", other unparsable
// text stays as it is and counts as 0.
double readBalance(const std::string& key) {
    const std::string text = prefs().getString(key);
    if (auto value = parseStoreValue(text))
        return *value;
    if (text.empty())
        prefs().setString(key, "0");
    return 0;
}

// The text has to be readable by parseStoreValue, or the balance would count as 0 on the next
// read.
void writeValue(const std::string& key, double value) {
    prefs().setString(key, formatStoreValue(value));
}

ItemInfo::SelectHandler& selectHandler() {
    static ItemInfo::SelectHandler handler;
    return handler;
}

} // namespace

void StoreManager::describe(tp::TypeDecl<StoreManager>& d) {
    d.field("currencies", &StoreManager::currencies)
        .field("nonConsumableProducts", &StoreManager::nonConsumableProducts);
}

void StoreManager::awake() {
    if (!instance)
        instance = this;
}

double StoreManager::GetBalance(const std::string& key) {
    return readBalance(key);
}

// Written before the event, so subscribers that read the balance see the new total. Text that does
// not parse counts as 0 and is overwritten: "abc" plus 5 becomes 5.
void StoreManager::GiveProduct(const std::string& key, double amount) {
    writeValue(key, readBalance(key) + amount);
    if (OnPurchaseComplete.hasSubscribers())
        OnPurchaseComplete.raise(key, true);
}

// Parses the text directly instead of using readBalance, so asking about a product does not write
// a "0" for it.
bool StoreManager::IsPurchased(const std::string& key) {
    auto value = parseStoreValue(prefs().getString(key));
    return value && *value > 0;
}

// The pointer refers into the store's own list, so it is valid only while that store lives and the
// list is unchanged.
const NonConsumableProduct* StoreManager::FindCoinProduct(const std::string& id) {
    if (StoreManager* store = instance.get())
        for (const NonConsumableProduct& entry : store->nonConsumableProducts)
            if (entry.id == id && entry.currencyType == CurrencyType::VIRTUAL)
                return &entry;
    return nullptr;
}

bool StoreManager::Buy(const std::string& id) {
    // Kept for the whole call so that Hide reaches the same loader as Show, and tested again
    // before each use.
    tp::Handle<LoaderService> busy = LoaderService::Instance;
    if (busy)
        busy->Show();

    const NonConsumableProduct* product = FindCoinProduct(id);
    // An unknown id, or no live store, returns false without raising OnPurchaseComplete.
    if (!product) {
        if (busy)
            busy->Hide();
        return false;
    }

    // Copies: a subscriber may destroy the store, and the product with it.
    const std::string payingKey = product->virtualCurrencyID;
    const double price = product->price;
    const double balance = readBalance(payingKey);
    // An exact balance is enough: 50 against a price of 30 leaves 20, and 30 leaves 0. When it
    // falls short, neither the product nor the price is written.
    const bool success = balance >= price;
    if (success) {
        writeValue(id, 1);
        writeValue(payingKey, balance - price);
    }
    // Hidden before the event, so subscribers run with the indicator already off.
    if (busy)
        busy->Hide();
    if (OnPurchaseComplete.hasSubscribers())
        OnPurchaseComplete.raise(id, success);
    return success;
}

void StoreManager::resetStatics() {
    instance = nullptr;
    OnPurchaseComplete.clear();
    OnStoreInitialized.clear();
}

void LoaderService::describe(tp::TypeDecl<LoaderService>& d) {
    d.field("loader", &LoaderService::loader)
        .method("Show", &LoaderService::Show)
        .method("Hide", &LoaderService::Hide);
}

void LoaderService::awake() {
    if (!Instance)
        Instance = this;
}

// Calls are not counted: one Hide turns the indicator off after several Shows.
void LoaderService::Show() {
    if (loader)
        loader->setActive(true);
}

void LoaderService::Hide() {
    if (loader)
        loader->setActive(false);
}

void ItemInfo::setSelectHandler(SelectHandler handler) {
    selectHandler() = std::move(handler);
}

void ItemInfo::describe(tp::TypeDecl<ItemInfo>& d) {
    d.field("key", &ItemInfo::key)
        .field("locker", &ItemInfo::locker)
        .field("holder", &ItemInfo::holder)
        .field("meshFilter", &ItemInfo::meshFilter)
        .method("Select", &ItemInfo::Select);
}

void ItemInfo::start() {
    if (!locker) {
        tp::logError(tp::describeOwner(this) + ": no locker to show or hide");
        return;
    }
    // Looks up the purchase by the game object's name, not the key field, so renaming the object
    // changes which purchase unlocks it. This class checks it once, at start.
    locker->setActive(!StoreManager::IsPurchased(gameObject().name()));
}

// The handler is shared by all items, and setting a new one replaces the last. With none set, a
// selection just logs an error.
void ItemInfo::SelectInSkinShop(ItemInfo& item, bool preview) {
    if (auto& handler = selectHandler())
        handler(item, preview);
    else
        tp::logError(tp::describeOwner(&item) + ": no skin shop has registered to select it");
}

void ItemInfo::Select() {
    SelectInSkinShop(*this, false);
}

} // namespace framework
