// The skin shop's logic: choosing an owned item, buying a locked one with coins, and the
// remembered choice of each list.
#pragma once

#include <platform/core/component.h>
#include <platform/core/event.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

#include <string>
#include <vector>

namespace tp {
class GameObject;
} // namespace tp

namespace framework {
class ItemInfo;
class ScrollRectSnap;
} // namespace framework

namespace battle {

class TavikPurchaseManager final : public tp::Component {
public:
    static constexpr double kLeastCoinsToBuy = 100;
    static constexpr const char* kFirstCharacter = "char0";
    static constexpr const char* kFirstStick = "stick0";

    // The first live one.
    static inline tp::Handle<TavikPurchaseManager> Instance;
    // (item, notEnoughCurrency): raised by Select whenever it chose, bought or could not pay.
    static inline tp::Event<framework::ItemInfo&, bool> OnSelectItem;

    static void describe(tp::TypeDecl<TavikPurchaseManager>& d);
    static void resetStatics();

    // Chooses an owned item; buys a locked one unless `preview` (a scroll or a gift only
    // chooses what is owned). The item is unlocked and remembered only once it is owned.
    void Select(framework::ItemInfo& item, bool preview);
    void Unlock(framework::ItemInfo& item);
    void Lock(framework::ItemInfo& item);
    void SetLastSelectedItem(framework::ItemInfo& item);

    void CheckLockUnlock(const std::vector<tp::Handle<tp::GameObject>>& items);
    std::string GetLastSelectedItem(const std::string& key, const std::string& fallback) const;
    // The item named by the stored choice, else the first item; nullptr for an empty list.
    tp::GameObject* GetLastSelectedItem(const std::vector<tp::Handle<tp::GameObject>>& items,
                                        const std::string& key) const;
    // The stored choice; when none, `fallback`, which is then stored.
    std::string GetCurrentItemId(const std::string& key, const std::string& fallback);
    bool IsCharacterAvailable() const;

    // The item of the packaged catalogue named folder + name (a template); nullptr when the name
    // is empty, holds a path separator or "..", or names no item. A stored name only ever picks
    // an item of the catalogue.
    static const framework::ItemInfo* GetItemInfo(const std::string& folder,
                                                  const std::string& name);
    // The item named by the stored choice under key; the fallback's when nothing usable is
    // stored.
    const framework::ItemInfo* GetCurrentItemInfo(const std::string& folder, const std::string& key,
                                                  const std::string& fallback) const;
    // Minus the strip's padding x times the index of the item with that name; 0 if none.
    static float GetItemXPos(const framework::ScrollRectSnap& strip, const std::string& name);
    // Buys a coin product not yet owned, drawn at random, and returns its catalogue item; nullptr
    // when every product is owned or the store refuses the purchase. The key is not used.
    const framework::ItemInfo* UnlockRandomCharacter(const std::string& folder,
                                                     const std::string& key);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;

private:
    void OnStoreInitialized();
    void OnPurchaseComplete(const std::string& id, bool success);
    void chosen(framework::ItemInfo& item);

    std::vector<std::string> lockedProductIds; // scratch of UnlockRandomCharacter
};

} // namespace battle
