// The battle game's coin store: balances and owned counts, one preference key each, holding the
// value as decimal text (see store_value_text.h).
#pragma once

#include <platform/core/component.h>
#include <platform/core/event.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace framework {

enum class CurrencyType : int32_t {
    REAL = 0,
    VIRTUAL = 1, // priced in coins
};

struct VirtualCurrency {
    std::string id;

    static void describe(tp::TypeDecl<VirtualCurrency>& d) { d.field("id", &VirtualCurrency::id); }
};

struct NonConsumableProduct {
    std::string id; // also the preference key of the owned count
    CurrencyType currencyType = CurrencyType::VIRTUAL;
    int32_t price = 0;
    std::string virtualCurrencyID; // the preference key of the balance that pays

    static void describe(tp::TypeDecl<NonConsumableProduct>& d) {
        d.field("id", &NonConsumableProduct::id)
            .field("currencyType", &NonConsumableProduct::currencyType)
            .field("price", &NonConsumableProduct::price)
            .field("virtualCurrencyID", &NonConsumableProduct::virtualCurrencyID);
    }
};

class StoreManager final : public tp::Component {
public:
    static constexpr const char* DEFAULT_VIRTUAL_CURENCY = "VIRTUAL_CURRENCY";

    std::vector<VirtualCurrency> currencies;
    std::vector<NonConsumableProduct> nonConsumableProducts;

    // The first store created; the static operations read only its products.
    static inline tp::Handle<StoreManager> instance;
    // (product or balance key, success)
    static inline tp::Event<const std::string&, bool> OnPurchaseComplete;
    // Never raised by the store; the skin shop waits on it.
    static inline tp::Event<> OnStoreInitialized;

    static void describe(tp::TypeDecl<StoreManager>& d);

    // 0 for unparsable or absent text; an absent or empty value is stored as "0".
    static double GetBalance(const std::string& key);
    // Adds amount (a negative one debits, without clamping) and raises OnPurchaseComplete
    // (key, true).
    static void GiveProduct(const std::string& key, double amount);
    // The stored value is above 0.
    static bool IsPurchased(const std::string& key);
    // Buys a coin-priced product of the registered store: owned count 1, balance less the price
    // when it suffices; raises OnPurchaseComplete (id, success). An unknown id raises nothing.
    // Returns whether the product is now bought, so a caller need not assume it.
    static bool Buy(const std::string& id);
    // The first coin-priced product of the registered store with this id; nullptr if none.
    static const NonConsumableProduct* FindCoinProduct(const std::string& id);

    static void resetStatics();

    void awake() override;
};

// The busy indicator shown while a purchase runs.
class LoaderService final : public tp::Component {
public:
    tp::Handle<tp::GameObject> loader;

    static inline tp::Handle<LoaderService> Instance;

    static void describe(tp::TypeDecl<LoaderService>& d);

    void Show();
    void Hide();

    void awake() override;
};

// A skin shop item; its object name is its product id in the store.
class ItemInfo final : public tp::Component {
public:
    std::string key; // where the shop stores its group's last chosen item name
    tp::Handle<tp::GameObject> locker;
    tp::Handle<tp::GameObject> holder;
    tp::Handle<tp::GameObject> meshFilter;

    // Selection in the skin shop, which is a battle screen the framework cannot name: the shop
    // registers it. Receives the item and whether it is only previewed (chosen if owned, never
    // bought).
    using SelectHandler = std::function<void(ItemInfo& item, bool preview)>;
    static void setSelectHandler(SelectHandler handler);
    // The way into the skin shop for framework screens (the gift box previews its item).
    static void SelectInSkinShop(ItemInfo& item, bool preview);

    static void describe(tp::TypeDecl<ItemInfo>& d);

    void Select();

    void start() override;
};

} // namespace framework
