// The hub's share of the accessories: the worn slots of every bear in the preference store,
// and the hooks through which the hub reaches the shops' components.

#include <jumping/round/game_controller.h>
#include <jumping/round/shop_hooks.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/prefs/preference_store.h>

namespace jumping {

// The entries are addresses of the hub's own fields, so a write through one changes the worn look
// itself. Their order is a contract: wornSlot indexes it by the numeric value of WornSlot, and
// loading and saving pair position s with kDefaultBearSlotKeys[s]. Swapping two entries here would
// load each stored value into the other slot.
WornSlots gameController::defaultBearSlots() {
    return {&defaultBearHeadHatIndex,   &defaultBearHeadGlassesIndex, &defaultBearHeadMustacheIndex,
            &defaultBearsChestBagIndex, &defaultBearsChestScafIndex,  &defaultBearWeaponIndex};
}

// Keeps the same order as defaultBearSlots, hat first and weapon last. The pointers lead into the
// bear passed in, so they are good only while that bear stays where it is in memory.
WornSlots gameController::characterSlots(bearStruct& bear) {
    return {&bear.headAccessaryHatIndex,      &bear.headAccessaryGlassesIndex,
            &bear.headAccessaryMustacheIndex, &bear.chestAccessaryBagIndex,
            &bear.chestAccessaryScafIndex,    &bear.weaponAccessaryIndex};
}

// Gives null when a listed character is selected but the index lies outside bearConstruct: with
// five characters, -1 and 5 both do. A caller must test the result before writing through it.
int32_t* gameController::wornSlot(WornSlot slot) {
    const auto at = static_cast<size_t>(slot);
    if (isDefaultBear())
        return defaultBearSlots()[at];
    if (lastPlayerBearIndex < 0 ||
        lastPlayerBearIndex >= static_cast<int32_t>(bearConstruct.size()))
        return nullptr;
    return characterSlots(bearConstruct[static_cast<size_t>(lastPlayerBearIndex)])[at];
}

// Fills the slots of every bear, not just the selected one. A slot with no stored value becomes 0.
void gameController::loadAccessaryStatus() {
    auto& prefs = engine().prefs();
    const WornSlots own = defaultBearSlots();
    for (size_t s = 0; s < kWornSlotCount; ++s)
        *own[s] = prefs.getInt(kDefaultBearSlotKeys[s], 0);
    for (bearStruct& bear : bearConstruct) {
        const WornSlots slots = characterSlots(bear);
        for (size_t s = 0; s < kWornSlotCount; ++s)
            *slots[s] = prefs.getInt(bear.characterPrefsKeyStr + kCharacterSlotKeys[s], 0);
    }
}

// Writes only the selected bear's slots; changes held in memory for other bears are not stored by
// this call.
void gameController::saveAccessaryStatus() {
    auto& prefs = engine().prefs();
    if (isDefaultBear()) {
        const WornSlots own = defaultBearSlots();
        for (size_t s = 0; s < kWornSlotCount; ++s)
            prefs.setInt(kDefaultBearSlotKeys[s], *own[s]);
        return;
    }
    if (lastPlayerBearIndex < 0 ||
        lastPlayerBearIndex >= static_cast<int32_t>(bearConstruct.size()))
        return;
    bearStruct& bear = bearConstruct[static_cast<size_t>(lastPlayerBearIndex)];
    // A try character is locked: trying it on cannot change a stored look.
    if (!bear.characterUnlockInfor)
        return;
    const WornSlots slots = characterSlots(bear);
    for (size_t s = 0; s < kWornSlotCount; ++s)
        prefs.setInt(bear.characterPrefsKeyStr + kCharacterSlotKeys[s], *slots[s]);
}

void gameController::initBearAccessary() {
    shopHooks().initBearAccessary();
}

void gameController::judgeAccessaryUnlock() {
    shopHooks().judgeAccessaryUnlock();
}

// judgeUnlock calls this for each newly unlocked character, then calls startUnlockFx a single time
// for the whole batch.
void gameController::queueUnlockCelebration(int32_t characterIndex) {
    shopHooks().queueUnlockCelebration(characterIndex);
}

void gameController::startUnlockFx() {
    shopHooks().startUnlockFx();
}

void gameController::showShopBadge() {
    shopHooks().showShopBadge();
}

bool gameController::openNoGemsWindow() {
    if (shopHooks().openNoGemsWindow())
        return true;
    tp::logError(tp::describeOwner(this) + ": too few gems, and no gem window to offer more");
    return false;
}

// The hub's own canvas is tried only when the hook gives none. A shop canvas that lacks the text
// is not followed by a second search: the miss is logged and null returned.
tp::GameObject* gameController::reviveCountdownText() const {
    // The round without the shops (its own tests) keeps the countdown on the hub's canvas.
    tp::GameObject* canvas = shopHooks().gameUICanvas();
    if (!canvas)
        canvas = UICanvas.get();
    tp::GameObject* text = canvas ? canvas->find("count_down_txt") : nullptr;
    if (!text)
        tp::logError(tp::describeOwner(this) + ": no count_down_txt on the menus' canvas");
    return text;
}

} // namespace jumping
