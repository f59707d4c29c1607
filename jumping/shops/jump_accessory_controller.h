// The accessory component's declaration, defined across three files.
#pragma once

// The accessory component: the bear's accessories, how they are worn and stored per bear, the
// accessory shop that dresses the current bear, and the no-gems and gem windows that serve the
// whole jumping game.
//
// jump_accessory_controller.cpp holds the wearing and storing, accessory_shop.cpp the shop
// screen, gem_windows.cpp the two windows.

#include <jumping/shops/accessory_item.h>
#include <platform/core/component.h>
#include <platform/core/game_object.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace jumping {

class gameController;

class jumpAccessoryController final : public tp::Component {
public:
    using ObjectRef = tp::Handle<tp::GameObject>;

    // An item of the cart: its group and position.
    struct CartEntry {
        AccessoryGroup group = AccessoryGroup::HEAD;
        int32_t index = 0;
        friend bool operator==(const CartEntry&, const CartEntry&) = default;
    };

    std::vector<bearAccessaryStruct> headGroups;
    std::vector<bearAccessaryStruct> chestGroups;
    std::vector<bearAccessaryStruct> weaponGroups;
    std::vector<CartEntry> purchaseCargoLists;
    ObjectRef propMenuUI;
    std::vector<ObjectRef> propMenuScrollViews; // head, chest, weapon
    int32_t currDiamondNum = 0;
    tp::Vec3 oriBearRotation{};
    ObjectRef noGemInforWindows;
    ObjectRef purchasedGemWindows;
    std::string purchaseBtnDisableSprite;
    ObjectRef shopFuncButton;
    ObjectRef accessaryToturialInfor;

    static void describe(tp::TypeDecl<jumpAccessoryController>& d);

    void start() override;

    // --- wearing and storing
    void initBearAccessary();
    void loadAccessaryStatus();
    void resetToOriBearStatus();
    void saveAccessaryStatus();
    static bool GetBool(const std::string& key);
    static void SetBool(const std::string& key, bool value);

    // --- the shop screen (accessory_shop.cpp)
    void openPropShop();
    void closePropShop();
    void chooseAccessaryView(int32_t group);
    void refreshAccessaryShop(int32_t group);
    void clickHeadItem(tp::GameObject* button);
    void clickChestItem(tp::GameObject* button);
    void clickWeaponItem(tp::GameObject* button);
    void refreshCargoBtnInfor();
    void clickPurchaseBtn();
    void refreshAccessaryIndicator();
    void clearAllCargo();
    void changeRotationLeftOrRight(int32_t direction);
    void judgeAccessaryUnlock();
    void putOnAccessary() {}

    // --- the no-gems and gem windows (gem_windows.cpp)
    bool openNoGemsWindow();
    bool isGemWindowShown() const;
    void clickBuyMoreGems();
    void clickCancelBuyGems();
    void clickGemsShopClose();
    void refreshGemsShopUI();
    void clickFreeGemsBtn();

    std::vector<bearAccessaryStruct>& group(AccessoryGroup g);
    bearAccessaryStruct* item(const CartEntry& entry);
    const std::string& lastItemIndex() const { return lastItemIndexText; }

private:
    std::string lastItemIndexText;

    gameController* hub() const;
    tp::GameObject* attachPoint(AccessoryGroup g) const;
    // Copies, built-in children, or nothing, as the worn flags say.
    void dressGroup(AccessoryGroup g);
    // Takes every item of the kind off the model: a copy is destroyed, a built-in hidden.
    void takeOffKind(AccessoryGroup g, ACCESSARY_TYPE kind);
    void clickItem(AccessoryGroup g, tp::GameObject* button);
    void removeFromCart(const CartEntry& entry);
    tp::GameObject* listChild(AccessoryGroup g, int32_t index, const std::string& rest) const;
    tp::GameObject* menuChild(const std::string& path) const;
    void restartReviveCountdown() const;
};

} // namespace jumping
