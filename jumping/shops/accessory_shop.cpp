// The accessory shop screen: three lists of items, trying items on the bear, the cart and its
// price, buying with gems, turning the bear, and unlocking items by total score.

#include <jumping/round/game_controller.h>
#include <jumping/shops/jump_accessory_controller.h>
#include <jumping/shops/shop_texts.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/maths/saturating.h>
#include <platform/prefs/preference_store.h>
#include <platform/text/number_text.h>
#include <platform/ui/graphic.h>

#include <algorithm>
#include <string_view>

namespace jumping {

namespace {

// Runs the shop screen on top of the flags held by the item lists and the counters held by the
// gameController. Opening loads the flags and draws a list; a click on an unlocked item changes
// its flag, the cart and the bear together, and then the price is worked out again. Buying
// compares that price with the gems and hands over to saveAccessaryStatus(), while closing empties
// the cart and dresses the bear from the stored state, which drops what was only tried on. An
// item's position in its list ties together its button, its cart entry and its stored keys.
constexpr std::array<const char*, kAccessoryGroupCount> kTabBadges = {
    "Buttons/hatButton/inforbg", "Buttons/clothButton/inforbg", "Buttons/weaponButton/inforbg"};

// The purchase button's name holds a control character between its two words.
const std::string kPurchaseButton = std::string("controlBtnGroup/diamond") + '\x10' + "Button";

constexpr tp::Color kBoughtColor{255.0f / 255, 235.0f / 255, 4.0f / 255, 1};

// The item number in a button name "itemBtn (3)": the name with the letters of "itemBtn ()"
// trimmed from both ends.
std::optional<int32_t> itemNumber(std::string_view name) {
    // The searches treat this as a set of characters, not as a prefix. For "itemBtn (12)" the
    // first character outside the set is 1 and the last is 2, so "12" is parsed; a name made only
    // of these characters gives nullopt.
    constexpr std::string_view trimmed = "itemBtn ()";
    const size_t first = name.find_first_not_of(trimmed);
    if (first == std::string_view::npos)
        return std::nullopt;
    const size_t last = name.find_last_not_of(trimmed);
    return tp::parseInt32(name.substr(first, last - first + 1));
}

void setShown(tp::GameObject* object, bool shown) {
    if (object)
        object->setActive(shown);
}

bool isShown(const tp::GameObject* object) {
    return object && object->activeSelf();
}

void setLabel(tp::GameObject* object, const std::string& text) {
    if (auto* label = object ? object->getComponent<tp::Text>() : nullptr)
        label->setText(text);
}

} // namespace

tp::GameObject* jumpAccessoryController::menuChild(const std::string& path) const {
    tp::GameObject* menu = propMenuUI.get();
    return menu ? menu->find(path) : nullptr;
}

// Builds the button name that itemNumber() reads back: index 3 with the rest "/itemBg/Lock" gives
// "Content/itemBtn (3)/itemBg/Lock". The rest must be empty or start with a slash.
tp::GameObject* jumpAccessoryController::listChild(AccessoryGroup g, int32_t index,
                                                   const std::string& rest) const {
    const auto at = static_cast<size_t>(g);
    tp::GameObject* list =
        at < propMenuScrollViews.size() ? propMenuScrollViews[at].get() : nullptr;
    if (!list)
        return nullptr;
    return list->find("Content/itemBtn (" + std::to_string(index) + ")" + rest);
}

void jumpAccessoryController::openPropShop() {
    gameController* h = hub();
    if (!h)
        return;
    if (tp::GameObject* menu = propMenuUI.get(); menu && !menu->activeSelf()) {
        menu->setActive(true);
        setShown(h->startUI.get(), false);
        setShown(h->indicatorGroup.get(), false);
        if (!h->isfirstOpenAccessaryShop) {
            setShown(accessaryToturialInfor.get(), true);
            h->isfirstOpenAccessaryShop = true;
            gameController::SetBool("QisfirstOpenAccessaryShop", true);
        }
    }
    // The flags must be loaded before the view is chosen, because chooseAccessaryView() draws
    // frames, colours and locks from them.
    loadAccessaryStatus();
    chooseAccessaryView(0);
    refreshAccessaryIndicator();
}

// Choosing a tab also puts out its badge. A g that is no list position hides every list, and the
// refresh then returns without drawing.
void jumpAccessoryController::chooseAccessaryView(int32_t g) {
    for (size_t i = 0; i < propMenuScrollViews.size(); ++i)
        setShown(propMenuScrollViews[i].get(), static_cast<int32_t>(i) == g);
    if (g >= 0 && g < static_cast<int32_t>(kAccessoryGroupCount))
        if (tp::GameObject* badge = menuChild(kTabBadges[static_cast<size_t>(g)]); isShown(badge))
            badge->setActive(false);
    refreshAccessaryShop(g);
}

void jumpAccessoryController::refreshAccessaryShop(int32_t g) {
    if (g < 0 || g >= static_cast<int32_t>(kAccessoryGroupCount))
        return;
    const auto groupId = static_cast<AccessoryGroup>(g);
    auto& items = group(groupId);
    for (size_t i = 0; i < items.size(); ++i) {
        const bearAccessaryStruct& it = items[i];
        const auto index = static_cast<int32_t>(i);
        if (tp::GameObject* icon = listChild(groupId, index, "/itemBg/peticon"))
            if (auto* image = icon->getComponent<tp::Image>())
                image->sprite = it.icon;
        tp::GameObject* frame = listChild(groupId, index, "/itemBg/itemBgSelect");
        // The frame is cleared first and shown again just for a worn item, so one left from an
        // earlier selection does not stay. clickItem() reads this frame as the selection state.
        setShown(frame, false);
        if (it.isPurchased)
            if (tp::GameObject* bg = listChild(groupId, index, "/itemBg"))
                if (auto* image = bg->getComponent<tp::Image>())
                    image->color = kBoughtColor;
        if (it.isPuton)
            setShown(frame, true);
        setShown(listChild(groupId, index, "/itemBg/Lock"), !it.isUnlocked);
    }
}

void jumpAccessoryController::clickHeadItem(tp::GameObject* button) {
    clickItem(AccessoryGroup::HEAD, button);
}

void jumpAccessoryController::clickChestItem(tp::GameObject* button) {
    clickItem(AccessoryGroup::CHEST, button);
}

void jumpAccessoryController::clickWeaponItem(tp::GameObject* button) {
    clickItem(AccessoryGroup::WEAPON, button);
}

void jumpAccessoryController::removeFromCart(const CartEntry& entry) {
    std::erase(purchaseCargoLists, entry);
}

void jumpAccessoryController::takeOffKind(AccessoryGroup g, ACCESSARY_TYPE kind) {
    tp::GameObject* attach = attachPoint(g);
    if (!attach)
        return;
    for (const bearAccessaryStruct& other : group(g)) {
        if (other.tYPE != kind)
            continue;
        // A copy can be made again from its template, so it is destroyed; a built-in child belongs
        // to the model and is hidden so that dressGroup() can show it again.
        if (tp::GameObject* copy = attach->find(copyName(other)))
            engine().destroy(copy);
        else if (tp::GameObject* builtIn = attach->find(builtInName(other)))
            builtIn->setActive(false);
    }
}

void jumpAccessoryController::clickItem(AccessoryGroup g, tp::GameObject* button) {
    gameController* h = hub();
    const std::optional<int32_t> number = button ? itemNumber(button->name()) : std::nullopt;
    auto& items = group(g);
    if (!h || !number || *number < 0 || *number >= static_cast<int32_t>(items.size())) {
        tp::logError(tp::describeOwner(this) + ": the clicked button names no item of its list");
        return;
    }
    const int32_t i = *number;
    lastItemIndexText = std::to_string(i);
    bearAccessaryStruct& it = items[static_cast<size_t>(i)];
    const CartEntry entry{g, i};

    tp::GameObject* panel = menuChild("BackgroundUnlockInfor");
    // A locked item ends here, before the cart, the flags and the bear are touched. With
    // wholeScoles at 120 and a threshold of 500 the panel reads "120/500".
    if (!it.isUnlocked) {
        setShown(panel, true);
        setLabel(menuChild("BackgroundUnlockInfor/processTxt"),
                 std::to_string(h->wholeScoles) + "/" + std::to_string(it.unlockTotalScoreNum));
        setLabel(menuChild("BackgroundUnlockInfor/UnlockInfor"),
                 accessoryUnlockText(it.unlockTotalScoreNum));
        return;
    }
    if (isShown(panel))
        panel->setActive(false);

    tp::GameObject* controls = menuChild("controlBtnGroup");
    tp::GameObject* frame = listChild(g, i, "/itemBg/itemBgSelect");
    // The shown frame, not isPuton, decides between taking off and putting on, so frames and flags
    // have to be kept in step. A missing frame counts as not selected.
    if (isShown(frame)) {
        frame->setActive(false);
        removeFromCart(entry);
        it.isPuton = false;
        takeOffKind(g, it.tYPE);
        if (isShown(controls) && purchaseCargoLists.empty())
            controls->setActive(false);
        // For an item not yet bought nothing is written, so the slot keeps the look from before it
        // was tried on. Zero marks an empty slot, since worn positions are stored starting at 1.
        if (it.isPurchased) {
            // Taking off a bought item is stored at once, bought or not the look is the bear's.
            if (const std::optional<WornSlot> slot = slotOf(g, it.tYPE))
                if (int32_t* worn = h->wornSlot(*slot))
                    *worn = 0;
            h->saveAccessaryStatus();
        }
    } else {
        setShown(frame, true);
        setShown(listChild(g, i, "/inforbg"), false);
        if (controls && !controls->activeSelf())
            controls->setActive(true);
        it.isPuton = true;
        // The entry is added at most once, so that refreshCargoBtnInfor() cannot count its price
        // twice.
        if (std::find(purchaseCargoLists.begin(), purchaseCargoLists.end(), entry) ==
            purchaseCargoLists.end())
            purchaseCargoLists.push_back(entry);
        // Items of one kind exclude each other: putting on the hat at position 2 clears the frame,
        // the flag and the cart entry of a hat at position 0, while glasses in the same list stay
        // selected.
        for (size_t k = 0; k < items.size(); ++k) {
            if (static_cast<int32_t>(k) == i || items[k].tYPE != it.tYPE)
                continue;
            setShown(listChild(g, static_cast<int32_t>(k), "/itemBg/itemBgSelect"), false);
            items[k].isPuton = false;
            removeFromCart({g, static_cast<int32_t>(k)});
        }
        if (tp::GameObject* attach = attachPoint(g)) {
            // Taking off has to come before the new copy is made. In the other order takeOffKind()
            // would find the new copy by its name, as the clicked item is of that kind too, and
            // destroy it.
            takeOffKind(g, it.tYPE);
            if (tp::GameObject* made = engine().instantiate(it.model, attach)) {
                made->transform().setLocalPosition(it.pos);
                made->transform().setLocalEulerAngles({0, 0, 0});
            } else {
                tp::logError(tp::describeOwner(this) + ": no accessory model \"" + it.model.name +
                             "\"");
            }
        }
    }
    refreshCargoBtnInfor();
}

void jumpAccessoryController::refreshCargoBtnInfor() {
    int64_t price = 0;
    // Bought and locked items add nothing: a cart with a bought item at 100 and unlocked, unbought
    // ones at 50 and 30 comes to 80.
    for (const CartEntry& entry : purchaseCargoLists)
        if (const bearAccessaryStruct* it = item(entry); it && it->isUnlocked && !it->isPurchased)
            price += it->gemPrice;
    // The sum is kept in 64 bits and clamped at the end, so two items at 2000000000 give
    // 2147483647 and not a negative price.
    currDiamondNum = tp::saturateToInt32(price);
    tp::GameObject* icon = menuChild(kPurchaseButton + "/icon");
    tp::GameObject* caption = menuChild(kPurchaseButton + "/text");
    if (currDiamondNum > 0) {
        setShown(icon, true);
        setShown(caption, false);
        setLabel(menuChild(kPurchaseButton + "/icon/moneyNumTxt"), std::to_string(currDiamondNum));
    } else {
        setShown(icon, false);
        setShown(caption, true);
    }
}

void jumpAccessoryController::clickPurchaseBtn() {
    gameController* h = hub();
    if (!h)
        return;
    const int32_t price = currDiamondNum;
    // With nothing to pay the look is still stored, which is how a change among bought items is
    // kept.
    if (price <= 0) {
        saveAccessaryStatus();
    } else if (h->currentGemNum < price) {
        // Too few gems leave the cart, the flags and the buttons as they are, so the purchase can
        // be tried again. Having exactly the price is enough: 80 gems pay for 80 and leave 0.
        openNoGemsWindow();
        refreshAccessaryIndicator();
        return;
    } else {
        // The gems are taken before saveAccessaryStatus(), which marks worn items as bought
        // without looking at a price.
        h->currentGemNum -= price;
        h->saveCurrGems();
        // The start menu's counter shows again when the shop closes; it must not show the
        // gems from before the purchase.
        h->refreshGameStatusUI();
        saveAccessaryStatus();
        for (int32_t g = 0; g < static_cast<int32_t>(kAccessoryGroupCount); ++g)
            refreshAccessaryShop(g);
    }
    if (tp::GameObject* controls = menuChild("controlBtnGroup"); isShown(controls))
        controls->setActive(false);
    refreshAccessaryIndicator();
}

void jumpAccessoryController::refreshAccessaryIndicator() {
    gameController* h = hub();
    tp::GameObject* text = menuChild("indicatorGroup/TopDiamond/InfoText");
    if (h && text)
        setLabel(text, std::to_string(h->currentGemNum));
}

void jumpAccessoryController::changeRotationLeftOrRight(int32_t direction) {
    gameController* h = hub();
    tp::GameObject* bear = h ? h->currentBear.get() : nullptr;
    if (!bear || (direction != 0 && direction != 1))
        return;
    tp::Vec3 angles = bear->transform().localEulerAngles();
    // Direction 0 adds 20 degrees and 1 takes 20 away. The turn lasts until closePropShop() puts
    // oriBearRotation back.
    angles.y += direction == 0 ? 20.0f : -20.0f;
    bear->transform().setLocalEulerAngles(angles);
}

void jumpAccessoryController::clearAllCargo() {
    purchaseCargoLists.clear();
    // Emptying the cart alone would leave tried-on items on the bear; this reloads the flags and
    // dresses the bear from them again.
    resetToOriBearStatus();
    setShown(menuChild("BackgroundUnlockInfor"), false);
    if (tp::GameObject* controls = menuChild("controlBtnGroup"); isShown(controls))
        controls->setActive(false);
}

void jumpAccessoryController::closePropShop() {
    gameController* h = hub();
    tp::GameObject* menu = propMenuUI.get();
    if (!h || !menu || !menu->activeSelf())
        return;
    clearAllCargo();
    if (tp::GameObject* bear = h->currentBear.get())
        bear->transform().setLocalEulerAngles(oriBearRotation);
    if (h->isNotifyAccessaryShop) {
        h->isNotifyAccessaryShop = false;
        setShown(shopFuncButton ? shopFuncButton->find("inforbg") : nullptr, false);
        engine().prefs().setInt("QisNotifyAccessaryShop", 0);
    }
    setShown(menuChild("BackgroundUnlockInfor"), false);
    menu->setActive(false);
    setShown(h->startUI.get(), true);
    setShown(h->indicatorGroup.get(), true);
}

void jumpAccessoryController::judgeAccessaryUnlock() {
    gameController* h = hub();
    if (!h)
        return;
    constexpr std::array<AccessoryGroup, kAccessoryGroupCount> order = {
        AccessoryGroup::WEAPON, AccessoryGroup::CHEST, AccessoryGroup::HEAD};
    for (AccessoryGroup g : order) {
        auto& items = group(g);
        const auto at = static_cast<size_t>(g);
        for (size_t i = 0; i < items.size(); ++i) {
            bearAccessaryStruct& it = items[i];
            // Reaching the threshold is enough: a total of 500 unlocks an item at 500, while 499
            // does not. Unlocked items are skipped so that their badges do not light up again,
            // which needs loadAccessaryStatus() to have filled the flags beforehand.
            if (it.isUnlocked || it.unlockTotalScoreNum > h->wholeScoles)
                continue;
            it.isUnlocked = true;
            SetBool(kUnlockedKeyPrefixes[at] + std::to_string(i), true);
            h->isNotifyAccessaryShop = true;
            setShown(menuChild(kTabBadges[at]), true);
            setShown(shopFuncButton ? shopFuncButton->find("inforbg") : nullptr, true);
            setShown(listChild(g, static_cast<int32_t>(i), "/inforbg"), true);
        }
    }
}

} // namespace jumping
