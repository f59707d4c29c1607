// Wearing the accessories on the current bear, and storing what each bear wears and owns.
#include <jumping/round/game_controller.h>
#include <jumping/shops/jump_accessory_controller.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/prefs/preference_store.h>
#include <platform/ui/selectable.h>

namespace jumping {

namespace {

// Keeps three things in step: the flags of each item, the worn slots reached through the
// gameController, and the objects hanging on the bear. Loading sets the flags from the stored keys
// and the slots, dressing makes the bear match the flags, and saving turns the flags back into
// keys and slots. Loading therefore has to run before dressing, and dressing needs a current bear
// in the hub. Keys and slots name an item by its position in its list, so changing the order of a
// list changes what stored values refer to.
constexpr std::array<AccessoryGroup, kAccessoryGroupCount> kGroups = {
    AccessoryGroup::HEAD, AccessoryGroup::CHEST, AccessoryGroup::WEAPON};

// The slots an item of the group is worn by: any of them naming its position wears it.
std::vector<WornSlot> slotsOfGroup(AccessoryGroup g) {
    switch (g) {
    case AccessoryGroup::HEAD:
        return {WornSlot::HAT, WornSlot::GLASSES, WornSlot::MUSTACHE};
    case AccessoryGroup::CHEST:
        return {WornSlot::BAG, WornSlot::SCARF};
    case AccessoryGroup::WEAPON:
        return {WornSlot::WEAPON};
    }
    return {};
}

} // namespace

void jumpAccessoryController::describe(tp::TypeDecl<jumpAccessoryController>& d) {
    using A = jumpAccessoryController;
    d.field("headGroups", &A::headGroups)
        .field("chestGroups", &A::chestGroups)
        .field("weaponGroups", &A::weaponGroups)
        .field("propMenuUI", &A::propMenuUI)
        .field("propMenuScrollViews", &A::propMenuScrollViews)
        .field("currDiamondNum", &A::currDiamondNum)
        .field("oriBearRotation", &A::oriBearRotation)
        .field("noGemInforWindows", &A::noGemInforWindows)
        .field("purchasedGemWindows", &A::purchasedGemWindows)
        .field("purchaseBtnDisableSprite", &A::purchaseBtnDisableSprite)
        .field("shopFuncButton", &A::shopFuncButton)
        .field("accessaryToturialInfor", &A::accessaryToturialInfor);
    d.method("openPropShop", &A::openPropShop)
        .method("closePropShop", &A::closePropShop)
        .method("chooseAccessaryView", &A::chooseAccessaryView)
        .method("clickHeadItem", &A::clickHeadItem)
        .method("clickChestItem", &A::clickChestItem)
        .method("clickWeaponItem", &A::clickWeaponItem)
        .method("clickPurchaseBtn", &A::clickPurchaseBtn)
        .method("changeRotationLeftOrRight", &A::changeRotationLeftOrRight)
        .method("clickBuyMoreGems", &A::clickBuyMoreGems)
        .method("clickCancelBuyGems", &A::clickCancelBuyGems)
        .method("clickGemsShopClose", &A::clickGemsShopClose)
        .method("clickFreeGemsBtn", &A::clickFreeGemsBtn);
}

// Looks the hub up on every call instead of keeping a pointer. A missing hub is logged here, so
// callers need not report it themselves.
gameController* jumpAccessoryController::hub() const {
    gameController* found = gameController::find();
    if (!found)
        tp::logError(tp::describeOwner(this) + ": no gameController on GameManager");
    return found;
}

// A value outside the enumerators ends up with the head list, so a reference is returned in every
// case.
std::vector<bearAccessaryStruct>& jumpAccessoryController::group(AccessoryGroup g) {
    switch (g) {
    case AccessoryGroup::CHEST:
        return chestGroups;
    case AccessoryGroup::WEAPON:
        return weaponGroups;
    case AccessoryGroup::HEAD:
        break;
    }
    return headGroups;
}

bearAccessaryStruct* jumpAccessoryController::item(const CartEntry& entry) {
    auto& items = group(entry.group);
    if (entry.index < 0 || entry.index >= static_cast<int32_t>(items.size()))
        return nullptr;
    return &items[static_cast<size_t>(entry.index)];
}

bool jumpAccessoryController::GetBool(const std::string& key) {
    auto& prefs = tp::Engine::current().prefs();
    return prefs.hasKey(key) && prefs.getInt(key, 0) != 0;
}

void jumpAccessoryController::SetBool(const std::string& key, bool value) {
    tp::Engine::current().prefs().setInt(key, value ? 1 : 0);
}

void jumpAccessoryController::start() {
    purchaseCargoLists.clear();
    currDiamondNum = 0;
    gameController* h = hub();
    if (h && h->isNotifyAccessaryShop)
        if (tp::GameObject* badge = shopFuncButton ? shopFuncButton->find("inforbg") : nullptr)
            badge->setActive(true);
}

// Gives null without a hub, without a bear, or when the model lacks the path; callers then leave
// the bear's objects in that group as they are.
tp::GameObject* jumpAccessoryController::attachPoint(AccessoryGroup g) const {
    gameController* h = hub();
    tp::GameObject* bear = h ? h->currentBear.get() : nullptr;
    return bear ? bear->find(kAttachPointPaths[static_cast<size_t>(g)]) : nullptr;
}

void jumpAccessoryController::loadAccessaryStatus() {
    gameController* h = hub();
    if (!h)
        return;
    for (AccessoryGroup g : kGroups) {
        auto& items = group(g);
        const size_t at = static_cast<size_t>(g);
        for (size_t i = 0; i < items.size(); ++i) {
            bearAccessaryStruct& it = items[i];
            // Clearing first drops items that were only tried on; the slots below decide again.
            it.isPuton = false;
            it.isPurchased = GetBool(kBoughtKeyPrefixes[at] + std::to_string(i));
            it.isUnlocked = GetBool(kUnlockedKeyPrefixes[at] + std::to_string(i));
            // A slot holds the position plus one, so 3 means the item at position 2, and 0 matches
            // no item.
            for (WornSlot slot : slotsOfGroup(g))
                if (const int32_t* worn = h->wornSlot(slot);
                    worn && *worn == static_cast<int32_t>(i) + 1)
                    it.isPuton = true;
        }
    }
    if (h->isDefaultBear())
        return;
    // A character model's own accessories count as worn only for kinds no stored slot names:
    // detected first, one would replace the stored item or be worn beside it.
    for (AccessoryGroup g : kGroups) {
        auto& items = group(g);
        tp::GameObject* attach = attachPoint(g);
        if (!attach)
            continue;
        for (size_t i = 0; i < items.size(); ++i) {
            bearAccessaryStruct& it = items[i];
            if (it.isPuton)
                continue;
            tp::GameObject* builtIn = attach->find(builtInName(it));
            if (!builtIn || !builtIn->activeSelf())
                continue;
            const std::optional<WornSlot> slot = slotOf(g, it.tYPE);
            // With no slot there is no stored choice to respect, so the flag alone is set; without
            // it dressGroup() would hide the child.
            if (!slot) {
                it.isPuton = true;
                continue;
            }
            int32_t* worn = h->wornSlot(*slot);
            // A filled slot wins over the model's own accessory. Filling it also settles the kind:
            // if a hat at position 4 is found first, the hat slot becomes 5 and a later built-in
            // hat is passed over.
            if (!worn || *worn != 0)
                continue;
            // Recording the slot as well as the flag lets a later load mark the item worn even
            // after the shop has hidden the child.
            it.isPuton = true;
            *worn = static_cast<int32_t>(i) + 1;
        }
    }
}

void jumpAccessoryController::dressGroup(AccessoryGroup g) {
    tp::GameObject* attach = attachPoint(g);
    if (!attach)
        return;
    for (const bearAccessaryStruct& it : group(g)) {
        tp::GameObject* copy = attach->find(copyName(it));
        tp::GameObject* builtIn = attach->find(builtInName(it));
        if (it.isPuton) {
            // A copy already in place is left alone, so dressing again does not stack a second
            // one.
            if (copy)
                continue;
            // The model's own child is preferred to a new copy; making one too would show the
            // accessory twice.
            if (builtIn) {
                builtIn->setActive(true);
                continue;
            }
            tp::GameObject* made = engine().instantiate(it.model, attach);
            if (!made) {
                tp::logError(tp::describeOwner(this) + ": no accessory model \"" + it.model.name +
                             "\"");
                continue;
            }
            made->transform().setLocalPosition(it.pos);
            made->transform().setLocalEulerAngles({0, 0, 0});
        } else if (copy) {
            engine().destroy(copy);
        } else if (builtIn) {
            builtIn->setActive(false);
        }
    }
}

void jumpAccessoryController::initBearAccessary() {
    loadAccessaryStatus();
    gameController* h = hub();
    dressGroup(AccessoryGroup::WEAPON);
    // This is the rotation closePropShop() goes back to, so it has to be taken before the shop
    // turns the bear.
    if (tp::GameObject* bear = h ? h->currentBear.get() : nullptr; bear && !weaponGroups.empty())
        oriBearRotation = bear->transform().localEulerAngles();
    dressGroup(AccessoryGroup::CHEST);
    dressGroup(AccessoryGroup::HEAD);
}

void jumpAccessoryController::resetToOriBearStatus() {
    loadAccessaryStatus();
    // The rotation taken when the bear was last dressed stays; the shop turns the bear.
    chooseAccessaryView(2);
    dressGroup(AccessoryGroup::WEAPON);
    chooseAccessaryView(1);
    dressGroup(AccessoryGroup::CHEST);
    // Each view call refreshes one list and hides its tab's badge. The head list comes last so
    // that it is the one left open, in line with the toggle set below.
    chooseAccessaryView(0);
    if (tp::GameObject* tab = menuChild("Buttons/hatButton"))
        if (auto* toggle = tab->getComponent<tp::Toggle>())
            toggle->setIsOn(true);
    dressGroup(AccessoryGroup::HEAD);
}

void jumpAccessoryController::saveAccessaryStatus() {
    gameController* h = hub();
    if (!h)
        return;
    for (AccessoryGroup g : kGroups) {
        auto& items = group(g);
        const size_t at = static_cast<size_t>(g);
        for (size_t i = 0; i < items.size(); ++i) {
            bearAccessaryStruct& it = items[i];
            // A worn and unlocked item becomes bought whatever it costs, so clickPurchaseBtn()
            // takes the gems first. Items that are off are passed over and their slots stay;
            // clickItem() is what zeroes a slot.
            if (!it.isPuton || !it.isUnlocked)
                continue;
            it.isPurchased = true;
            SetBool(kBoughtKeyPrefixes[at] + std::to_string(i), true);
            if (const std::optional<WornSlot> slot = slotOf(g, it.tYPE))
                if (int32_t* worn = h->wornSlot(*slot))
                    *worn = static_cast<int32_t>(i) + 1;
        }
    }
    // Runs even when nothing is worn, so that an empty look is handed over for storing too.
    h->saveAccessaryStatus();
}

} // namespace jumping
