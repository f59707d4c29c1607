// The character and theme shop: its tabs, choices, locked entries, profiles, stars and badges.
#include <jumping/round/game_controller.h>
#include <jumping/shops/jump_shop_controller.h>
#include <jumping/shops/shop_texts.h>
#include <platform/animation/animator.h>
#include <platform/core/log.h>
#include <platform/text/display_format.h>
#include <platform/ui/graphic.h>

#include <algorithm>

namespace jumping {

namespace {

using BearIndex = int32_t;
// Draws the shop and carries the player's choices to the gameController, which holds the character
// and theme lists. openShop remembers the bear and theme in use, then refreshShop redraws both
// tabs from the hub. A theme click writes to the hub at once, while a character click waits in
// currShopCharChooseIndex until choosenBearBtn confirms it. closeShop compares the hub with the
// remembered values, rebuilds what changed, retires the badges and saves. Buttons and hub entries
// are paired by list position alone, so both lists must keep the same order.
constexpr BearIndex kDefaultBear = gameController::DEFAULT_BEAR_INDEX;
constexpr BearIndex kRandomBear = gameController::RANDOM_BEAR_INDEX;
constexpr BearIndex kRandomTheme = gameController::RANDOM_THEME_INDEX;
// Also the cap in showStars: a higher star count still lights five.
constexpr int32_t kStarCount = 5;

constexpr tp::Color kActiveTabColor{238.0f / 255, 129.0f / 255, 163.0f / 255, 1};
constexpr tp::Color kInactiveTabColor{104.0f / 255, 182.0f / 255, 216.0f / 255, 1};
constexpr tp::Color kWhite{1, 1, 1, 1};
constexpr tp::Color kTryGreen{0, 1, 0, 1};

// Gives null for an empty handle, and the helpers below turn null into a no-op, so callers can
// pass scene references that were not set.
tp::GameObject* childOf(const tp::Handle<tp::GameObject>& root, const std::string& path) {
    tp::GameObject* r = root.get();
    return r ? r->find(path) : nullptr;
}

void setShown(tp::GameObject* object, bool shown) {
    if (object)
        object->setActive(shown);
}

void setChildShown(const tp::Handle<tp::GameObject>& root, const std::string& path, bool shown) {
    setShown(childOf(root, path), shown);
}

tp::Image* imageAt(const tp::Handle<tp::GameObject>& root, const std::string& path) {
    tp::GameObject* child = childOf(root, path);
    return child ? child->getComponent<tp::Image>() : nullptr;
}

void setChildSprite(const tp::Handle<tp::GameObject>& root, const std::string& path,
                    const std::string& sprite) {
    if (tp::Image* image = imageAt(root, path))
        image->sprite = sprite;
}

void setChildText(const tp::Handle<tp::GameObject>& root, const std::string& path,
                  const std::string& text) {
    tp::GameObject* child = childOf(root, path);
    if (auto* label = child ? child->getComponent<tp::Text>() : nullptr)
        label->setText(text);
}

void setTabOutline(const tp::Handle<tp::GameObject>& tab, const tp::Color& colour) {
    tp::GameObject* text = childOf(tab, "Text");
    if (auto* label = text ? text->getComponent<tp::Text>() : nullptr)
        label->outlineColor = colour;
}

void setBadgeColour(const tp::Handle<tp::GameObject>& button, const tp::Color& colour) {
    if (tp::Image* image = imageAt(button, "inforbg/Image"))
        image->color = colour;
}

// The first star's parent has no number and the later ones do: 0 gives
// "starGroup/starShadow/star", 2 gives "starGroup/starShadow (2)/star".
std::string starPath(int32_t k) {
    return k == 0 ? "starGroup/starShadow/star"
                  : "starGroup/starShadow (" + std::to_string(k) + ")/star";
}

// 1 - progress / needed, with a threshold of 0 or less counting as reached.
float missingProgress(int32_t progress, int32_t needed) {
    // Keeps the division below away from zero.
    if (needed <= 0)
        return 0;
    // The casts matter, as integer division would turn 3 / 10 into 0. With them, 3 of 10 gives
    // 0.7, the share still missing.
    return 1.0f - static_cast<float>(progress) / static_cast<float>(needed);
}

// Takes signed click indexes as well as size_t loop counters. The result points into the list
// itself, so it holds until the list is resized, and the handle it points to may still be empty.
template <class T>
const tp::Handle<tp::GameObject>* at(const std::vector<tp::Handle<tp::GameObject>>& list, T i) {
    // The negative test has to come first, because the cast would turn -1 into a huge unsigned
    // number.
    if (i < 0 || static_cast<size_t>(i) >= list.size())
        return nullptr;
    return &list[static_cast<size_t>(i)];
}

} // namespace

void jumpShopController::describe(tp::TypeDecl<jumpShopController>& d) {
    using S = jumpShopController;
    // The registered name gameUICanvas stands for the member gameUICanvasObject, as a C++ class
    // cannot have a field and a method of one name.
    d.field("shopUI", &S::shopUI)
        .field("shopCharToturialInfor", &S::shopCharToturialInfor)
        .field("shopCharacterButtons", &S::shopCharacterButtons)
        .field("shopdefaultCharButtons", &S::shopdefaultCharButtons)
        .field("randomThemeButton", &S::randomThemeButton)
        .field("themesButtons", &S::themesButtons)
        .field("biscateYellow", &S::biscateYellow)
        .field("unlockCharInfor", &S::unlockCharInfor)
        .field("unlockThemeInfor", &S::unlockThemeInfor)
        .field("unlockFX", &S::unlockFX)
        .field("giftParticle", &S::giftParticle)
        .field("giftUIimage", &S::giftUIimage)
        .field("unlockInforUiPrefab", &S::unlockInforUiPrefab)
        .field("gameUICanvas", &S::gameUICanvasObject)
        .field("chooseCharacterBtn", &S::chooseCharacterBtn)
        .field("chooseThemesBtn", &S::chooseThemesBtn)
        .field("characterScrollview", &S::characterScrollview)
        .field("themesScrollview", &S::themesScrollview)
        .field("shopFuncButton", &S::shopFuncButton)
        .field("levelFuncButton", &S::levelFuncButton)
        .field("accessaryFuncButton", &S::accessaryFuncButton)
        .field("shopFuncButtonNormalSprite", &S::shopFuncButtonNormalSprite)
        .field("accessaryFuncButtonNormalSprite", &S::accessaryFuncButtonNormalSprite)
        .field("levelFuncButtonNormalSprite", &S::levelFuncButtonNormalSprite)
        .field("FuncButtonDisableSprite", &S::FuncButtonDisableSprite)
        .field("currShopCharChooseIndex", &S::currShopCharChooseIndex);
    // The last four are defined in unlock_celebration.cpp. Methods called from C++ alone, such as
    // refreshShop and tryBear, are not registered.
    d.method("openShop", &S::openShop)
        .method("closeShop", &S::closeShop)
        .method("chooseCharacterView", &S::chooseCharacterView)
        .method("chooseThemesView", &S::chooseThemesView)
        .method("clickPet", &S::clickPet)
        .method("clickTheme", &S::clickTheme)
        .method("choosenBearBtn", &S::choosenBearBtn)
        .method("closeUnlockCharInfor", &S::closeUnlockCharInfor)
        .method("closeUnlockThemeInfor", &S::closeUnlockThemeInfor)
        .method("showGiftParticle", &S::showGiftParticle)
        .method("showUnlockUIinfor", &S::showUnlockUIinfor)
        .method("clickTryBearBtn", &S::clickTryBearBtn)
        .method("clickTryBearDiamondBtn", &S::clickTryBearDiamondBtn);
}

// Callers treat null as "do nothing"; the error is logged here, so they need not report it
// themselves.
gameController* jumpShopController::hub() const {
    if (gameController* held = gameCtrl.get())
        return held;
    // The result is not stored, since this method is const. While gameCtrl is empty, each call
    // searches again.
    gameController* found = gameController::find();
    if (!found)
        tp::logError(tp::describeOwner(this) + ": no gameController on GameManager");
    return found;
}

// The button's image is its child "Button", or its own for a button drawn as one piece.
void jumpShopController::setFuncButtonSprite(const ObjectRef& button,
                                             const std::string& sprite) const {
    tp::Image* image = imageAt(button, "Button");
    if (!image && button)
        image = button->getComponent<tp::Image>();
    if (image)
        image->sprite = sprite;
}

void jumpShopController::start() {
    // The queues were made with the component: the hub, which starts first, fills them.
    gameCtrl = gameController::find();
    // Goes through hub() although the handle was just set, so that a missing controller is logged.
    gameController* h = hub();
    if (!h)
        return;
    // Gives markCharacterChosen a previous button to reset on its first call; the default bear
    // sits at [1].
    if (const ObjectRef* def = at(shopdefaultCharButtons, 1))
        selectedCharButton = *def;
    if (const ObjectRef* first = at(themesButtons, 0))
        selectedThemeButton = *first;
    // openShop takes these again. Taking them here too gives closeShop a true baseline if it runs
    // before the shop was opened.
    lastBearIndexOnOpen = h->lastPlayerBearIndex;
    lastThemeIndexOnOpen = h->lastPlayerSceneIndex;
    // The notice may have been raised before this component started, so the badge is brought in
    // line with the flag.
    if (h->isNotifyShop)
        showShopBadge();
    // A try character greyed these before the scene was loaded again.
    setFuncButtonSprite(shopFuncButton, shopFuncButtonNormalSprite);
    setFuncButtonSprite(accessaryFuncButton, accessaryFuncButtonNormalSprite);
    setFuncButtonSprite(levelFuncButton, levelFuncButtonNormalSprite);
}

// Changes the picture alone. The isNotifyShop flag belongs to the callers, and closeShop sets it
// just before calling this.
void jumpShopController::showShopBadge() {
    setChildShown(shopFuncButton, "inforbg", true);
}

void jumpShopController::openShop() {
    gameController* h = hub();
    if (!h)
        return;
    setShown(shopUI.get(), true);
    setShown(h->indicatorGroup.get(), false);
    // The flag reads the other way round from its name: false means the shop was not opened yet.
    // It turns true after the tutorial is shown and is stored under its own key, so the tutorial
    // appears once.
    if (!h->isFirstOpenCharShop) {
        setShown(shopCharToturialInfor.get(), true);
        h->isFirstOpenCharShop = true;
        gameController::SetBool("QisFirstOpenCharShop", true);
    }
    // The baseline for closeShop. It must be taken before any click, because theme clicks change
    // lastPlayerSceneIndex while the shop is open.
    lastBearIndexOnOpen = h->lastPlayerBearIndex;
    lastThemeIndexOnOpen = h->lastPlayerSceneIndex;
    // Starts the pending choice at the bear in use, so confirming without a click changes nothing.
    currShopCharChooseIndex = h->lastPlayerBearIndex;
    refreshShop();
}

// Shows one tab page over the other; false when it was shown already.
bool jumpShopController::switchTab(const ObjectRef& page, const ObjectRef& otherPage,
                                   const ObjectRef& tab, const ObjectRef& otherTab) {
    // An empty page handle does not count as shown, so the switch goes on and the caller
    // refreshes.
    if (page && page->activeSelf())
        return false;
    setShown(page.get(), true);
    setShown(otherPage.get(), false);
    setTabOutline(tab, kActiveTabColor);
    setTabOutline(otherTab, kInactiveTabColor);
    return true;
}

// refreshShop ends with the themes as well, so this redraws both tabs, while chooseThemesView
// redraws just its own.
void jumpShopController::chooseCharacterView() {
    if (switchTab(characterScrollview, themesScrollview, chooseCharacterBtn, chooseThemesBtn))
        refreshShop();
}

void jumpShopController::chooseThemesView() {
    if (switchTab(themesScrollview, characterScrollview, chooseThemesBtn, chooseCharacterBtn))
        refreshThemesView();
}

// Moves the chosen look and nothing else; the pending index and the hub's bear are set by the
// callers. With fewer than two sprites it leaves before touching anything, so selectedCharButton
// still names the button that looks chosen.
void jumpShopController::markCharacterChosen(const ObjectRef& button) {
    if (biscateYellow.size() < 2) {
        tp::logError(tp::describeOwner(this) + ": biscateYellow needs two sprites");
        return;
    }
    // The old button is reset before the new one is marked. If both are the same button, it ends
    // with the chosen sprite; the reverse order would leave it looking normal.
    setChildSprite(selectedCharButton, "Biscuit", biscateYellow[0]);
    setChildSprite(button, "Biscuit", biscateYellow[1]);
    selectedCharButton = button;
}

// Hides before it shows, so moving the outline to the button that already has it leaves it
// visible.
void jumpShopController::moveThemeOutline(const ObjectRef& button) {
    setChildShown(selectedThemeButton, "outline", false);
    setChildShown(button, "outline", true);
    selectedThemeButton = button;
}

// The grid buttons each belong to one bear and pass hideFirst as false. The profile panel is
// shared, so it clears first: after a bear with 4 stars, one with 2 must lose stars 2 and 3.
void jumpShopController::showStars(const ObjectRef& root, int32_t count, bool hideFirst) {
    if (hideFirst)
        for (int32_t k = 0; k < kStarCount; ++k)
            setChildShown(root, starPath(k), false);
    // A count of 2 lights k = 0 and 1, a count of 7 lights all five, and 0 lights none.
    for (int32_t k = 0; k < std::min(count, kStarCount); ++k)
        setChildShown(root, starPath(k), true);
}

void jumpShopController::refreshShop() {
    gameController* h = hub();
    if (!h)
        return;
    // The default bear has its own button outside shopCharacterButtons, so the loop below cannot
    // mark it.
    if (h->lastPlayerBearIndex == kDefaultBear)
        if (const ObjectRef* def = at(shopdefaultCharButtons, 1))
            markCharacterChosen(*def);
    for (size_t i = 0; i < h->bearConstruct.size(); ++i) {
        const ObjectRef* button = at(shopCharacterButtons, i);
        if (!button)
            continue;
        // A mutable reference, since hasBeenUsed is written back to the hub's entry below.
        gameController::bearStruct& bear = h->bearConstruct[i];
        setChildSprite(*button, "peticon", bear.characterIcon);
        showStars(*button, bear.stars, false);
        if (bear.characterUnlockInfor) {
            // Back to the normal sprite first, so a button chosen earlier does not stay marked;
            // the bear in use is marked again just below.
            if (!biscateYellow.empty())
                setChildSprite(*button, "Biscuit", biscateYellow[0]);
            setChildShown(*button, "mask", false);
            setChildShown(*button, "Lock", false);
            if (static_cast<int32_t>(i) == h->lastPlayerBearIndex)
                markCharacterChosen(*button);
            // With no notice pending, an unlocked bear counts as seen. While one is pending,
            // hasBeenUsed stays false here, so the "new" badge survives repeated refreshes until
            // closeShop retires it.
            if (!h->isNotifyShop && !bear.hasBeenUsed) {
                setChildShown(*button, "inforbg", false);
                bear.hasBeenUsed = true;
            } else if (h->isNotifyShop && !bear.hasBeenUsed) {
                setChildShown(*button, "inforbg", true);
                // The same badge may still be green from the try loop below, from when this bear
                // was locked.
                setBadgeColour(*button, kWhite);
            }
        } else if (const std::optional<int32_t> progress = h->unlockStatistic(bear.bearGotType)) {
            // The mask covers the part still missing: 5 of 20 leaves it 0.75 full. When the hub
            // has no statistic for this kind of unlock, the mask is left alone.
            if (tp::Image* mask = imageAt(*button, "mask"))
                mask->setFillAmount(missingProgress(*progress, bear.bearGotNeedsNum));
        }
    }
    // Must follow the loop, which may have marked the last played bear; the later mark wins.
    if (h->isRandomChar)
        if (const ObjectRef* random = at(shopdefaultCharButtons, 0))
            markCharacterChosen(*random);
    // Runs after the badges above and overrides them for try characters: hidden once tried, green
    // while untried and still locked. An untried bear that has since been unlocked keeps the badge
    // it got above.
    for (const gameController::bearTryStruct& entry : h->bearTryLists) {
        const ObjectRef* button = at(shopCharacterButtons, entry.index);
        // at() has already turned away a negative index, so the cast in the second test is sound.
        if (!button || static_cast<size_t>(entry.index) >= h->bearConstruct.size())
            continue;
        if (entry.isTried) {
            setChildShown(*button, "inforbg", false);
            setBadgeColour(*button, kWhite);
        } else if (!h->bearConstruct[static_cast<size_t>(entry.index)].characterUnlockInfor) {
            setChildShown(*button, "inforbg", true);
            setBadgeColour(*button, kTryGreen);
        }
    }
    refreshThemesView();
}

void jumpShopController::refreshThemesView() {
    gameController* h = hub();
    if (!h)
        return;
    // Worked out afresh on each refresh, so the tab's badge goes out again when no theme is new.
    bool anyNew = false;
    for (size_t j = 0; j < h->ThemesConstruct.size(); ++j) {
        const ObjectRef* button = at(themesButtons, j);
        if (!button)
            continue;
        const gameController::ThemesStruct& theme = h->ThemesConstruct[j];
        if (theme.isUnlocked) {
            setChildShown(*button, "Lock", false);
            setChildShown(*button, "mask", false);
            // Unlike refreshShop, this does not mark anything as seen; for themes closeShop does
            // that. In the two combinations not handled, the badge keeps its present state.
            if (!h->isNotifyShop && theme.isBeenUsed) {
                setChildShown(*button, "inforbg", false);
            } else if (h->isNotifyShop && !theme.isBeenUsed) {
                setChildShown(*button, "inforbg", true);
                anyNew = true;
            }
        }
        if (static_cast<int32_t>(j) == h->lastPlayerSceneIndex)
            moveThemeOutline(*button);
    }
    // Comes after the loop so that the random button takes the outline from any theme marked
    // there.
    if (h->isRandomTheme)
        moveThemeOutline(randomThemeButton);
    setChildShown(chooseThemesBtn, "inforbg", anyNew);
}

// The default and random indexes are dealt with before the range check, so they need not be
// positions in bearConstruct. An unlocked bear becomes the pending choice and opens the profile; a
// locked one opens its unlock conditions.
void jumpShopController::clickPet(int32_t index) {
    gameController* h = hub();
    if (!h)
        return;
    if (index == kDefaultBear) {
        if (const ObjectRef* def = at(shopdefaultCharButtons, 1))
            markCharacterChosen(*def);
        currShopCharChooseIndex = kDefaultBear;
        setShown(unlockCharInfor.get(), true);
        refreshPetProfileInfor();
        h->isRandomChar = false;
        return;
    }
    if (index == kRandomBear) {
        if (const ObjectRef* random = at(shopdefaultCharButtons, 0))
            markCharacterChosen(*random);
        // The first click turns random on and a second one closes the shop. No profile opens, and
        // no confirmation is needed.
        if (h->isRandomChar)
            closeShop();
        else
            h->isRandomChar = true;
        return;
    }
    if (index < 0 || static_cast<size_t>(index) >= h->bearConstruct.size())
        return;
    // Leaves before the mark and the pending index move, so looking at a locked bear does not
    // change the choice.
    if (!h->bearConstruct[static_cast<size_t>(index)].characterUnlockInfor) {
        showLockedCharacter(index);
        return;
    }
    if (const ObjectRef* button = at(shopCharacterButtons, index))
        markCharacterChosen(*button);
    // Must be set before refreshPetProfileInfor, which reads the bear to show from it.
    currShopCharChooseIndex = index;
    setShown(unlockCharInfor.get(), true);
    refreshPetProfileInfor();
    h->isRandomChar = false;
}

// Relies on clickPet having checked both the hub and the range of index.
void jumpShopController::showLockedCharacter(int32_t index) {
    gameController* h = hub();
    const gameController::bearStruct& bear = h->bearConstruct[static_cast<size_t>(index)];
    setShown(unlockCharInfor.get(), true);
    // Off by default; the loop below turns the group on again if this bear has an untried entry.
    setChildShown(unlockCharInfor, "watchTryGrp", false);
    // Without this button a locked bear cannot be confirmed. The panel is shared, so
    // refreshPetProfileInfor reverses all five switches.
    setChildShown(unlockCharInfor, "selectedBtn", false);
    setChildShown(unlockCharInfor, "UnlockInfor", true);
    setChildShown(unlockCharInfor, "processTxt", true);
    setChildShown(unlockCharInfor, "Mask", true);

    for (const gameController::bearTryStruct& entry : h->bearTryLists) {
        if (entry.index != index || entry.isTried)
            continue;
        setChildShown(unlockCharInfor, "watchTryGrp", true);
        HubServices* services = h->services();
        if (services)
            services->setCurrChoosenTryBearIndex(index);
        // Without a service object the video counts as unavailable, and the button gets that
        // sprite.
        const bool video = services && services->isAdsAvail(kRewardedVideoKind);
        setChildSprite(unlockCharInfor, "watchTryGrp/watchVideoTryBtn/Button",
                       video ? h->VideoIsAvilBtnSprite : h->VideoNotAvilBtnSprite);
        setChildText(unlockCharInfor, "watchTryGrp/diamondTryBtn/Text",
                     std::to_string(h->tryCharGemsPriceNum));
        // openShop hid this group; closeUnlockCharInfor hides it again when the panel closes.
        setShown(h->indicatorGroup.get(), true);
        break;
    }

    std::string icon;
    // The picture is taken from the grid button, where refreshShop put the bear's characterIcon.
    if (const ObjectRef* button = at(shopCharacterButtons, index))
        if (tp::Image* peticon = imageAt(*button, "peticon"))
            icon = peticon->sprite;
    showProfile(icon, bear.stars, bear.SpecialScoreAdd, bear.doubleScoreRateAdd, bear.firstJumpAdd,
                bear.secondJumpAdd);

    const std::optional<int32_t> progress = h->unlockStatistic(bear.bearGotType);
    const std::optional<std::string> condition =
        unlockConditionText(bear.bearGotType, bear.bearGotNeedsNum);
    // Both the count and the wording are needed; if either is absent, the texts and the mask's
    // fill are not updated.
    if (!progress || !condition)
        return;
    // Reads as "5/20" for 5 reached of 20 needed.
    setChildText(unlockCharInfor, "processTxt",
                 std::to_string(*progress) + "/" + std::to_string(bear.bearGotNeedsNum));
    setChildText(unlockCharInfor, "UnlockInfor", *condition);
    if (tp::Image* mask = imageAt(unlockCharInfor, "Mask"))
        mask->setFillAmount(missingProgress(*progress, bear.bearGotNeedsNum));
}

void jumpShopController::showProfile(const std::string& icon, int32_t stars,
                                     int32_t SpecialScoreAdd, float doubleRate, float firstJump,
                                     float secondJump) {
    setChildSprite(unlockCharInfor, "bearProfile", icon);
    // The mask carries the same picture as the profile, so a partial fill lines up with it.
    setChildSprite(unlockCharInfor, "Mask", icon);
    showStars(unlockCharInfor, stars, true);
    setChildText(unlockCharInfor, "spcialTextGroup/scoreSpecial/value",
                 "+" + std::to_string(SpecialScoreAdd));
    setChildText(unlockCharInfor, "spcialTextGroup/doubleScoreRateSpecial/value",
                 "+" + tp::formatPercent(doubleRate));
    setChildText(unlockCharInfor, "spcialTextGroup/firstJumpSpecial/value",
                 "+" + tp::formatPercent(firstJump));
    setChildText(unlockCharInfor, "spcialTextGroup/secJumpSpecial/value",
                 "+" + tp::formatPercent(secondJump));
}

void jumpShopController::refreshPetProfileInfor() {
    gameController* h = hub();
    if (!h)
        return;
    setChildShown(unlockCharInfor, "watchTryGrp", false);
    setChildShown(unlockCharInfor, "UnlockInfor", false);
    setChildShown(unlockCharInfor, "processTxt", false);
    setChildShown(unlockCharInfor, "Mask", false);
    setChildShown(unlockCharInfor, "selectedBtn", true);
    if (currShopCharChooseIndex == kDefaultBear) {
        // The default bear has no entry in bearConstruct, so its icon comes from the hub, and it
        // shows no stars and zero bonuses.
        showProfile(h->defaultBearShopIcon, 0, 0, 0, 0, 0);
        return;
    }
    const ObjectRef* button = at(shopCharacterButtons, currShopCharChooseIndex);
    if (!button || static_cast<size_t>(currShopCharChooseIndex) >= h->bearConstruct.size())
        return;
    const gameController::bearStruct& bear =
        h->bearConstruct[static_cast<size_t>(currShopCharChooseIndex)];
    std::string icon;
    if (tp::Image* peticon = imageAt(*button, "peticon"))
        icon = peticon->sprite;
    showProfile(icon, bear.stars, bear.SpecialScoreAdd, bear.doubleScoreRateAdd, bear.firstJumpAdd,
                bear.secondJumpAdd);
}

void jumpShopController::clickTheme(int32_t index) {
    gameController* h = hub();
    if (!h)
        return;
    if (index == kRandomTheme) {
        moveThemeOutline(randomThemeButton);
        if (h->isRandomTheme) {
            closeShop();
            return;
        }
        h->isRandomTheme = true;
        // Written at once, with no confirming step as there is for characters.
        h->lastPlayerSceneIndex = kRandomTheme;
        return;
    }
    if (index < 0 || static_cast<size_t>(index) >= h->ThemesConstruct.size())
        return;
    if (h->ThemesConstruct[static_cast<size_t>(index)].isUnlocked) {
        if (const ObjectRef* button = at(themesButtons, index))
            moveThemeOutline(*button);
        // The first click selects and a second closes. With theme 2 in use, a click on 3 stores 3,
        // and another click on 3 reaches closeShop. Coming from random, the click counts as a
        // selection even if the index is equal.
        if (index != h->lastPlayerSceneIndex || h->isRandomTheme)
            h->lastPlayerSceneIndex = index;
        else
            closeShop();
        h->isRandomTheme = false;
        return;
    }
    setShown(unlockThemeInfor.get(), true);
    // A locked theme is shown through the bear that unlocks it; the first bear with a matching
    // unlockedThemeIndex is taken.
    for (const gameController::bearStruct& bear : h->bearConstruct) {
        if (bear.unlockedThemeIndex != index)
            continue;
        setChildSprite(unlockThemeInfor, "bearProfile", bear.characterIcon);
        setChildSprite(unlockThemeInfor, "Mask", bear.characterIcon);
        break;
    }
}

void jumpShopController::choosenBearBtn() {
    gameController* h = hub();
    if (!h)
        return;
    // Has to precede closeShop, which compares this index with the one remembered on opening to
    // decide whether to build a new bear.
    h->lastPlayerBearIndex = currShopCharChooseIndex;
    setShown(unlockCharInfor.get(), false);
    closeShop();
}

void jumpShopController::closeShop() {
    gameController* h = hub();
    if (!h)
        return;
    // An unchanged bear is kept as it is, but a random one is made again on each close.
    if (h->lastPlayerBearIndex != lastBearIndexOnOpen || h->isRandomChar) {
        h->creatBear();
        h->initBearAccessary();
    }
    // Everything unlocked and not yet seen is retired together, whichever tab the player looked
    // at.
    if (h->isNotifyShop) {
        for (size_t i = 0; i < h->bearConstruct.size(); ++i) {
            gameController::bearStruct& bear = h->bearConstruct[i];
            if (!bear.characterUnlockInfor || bear.hasBeenUsed)
                continue;
            if (const ObjectRef* button = at(shopCharacterButtons, i))
                setChildShown(*button, "inforbg", false);
            bear.hasBeenUsed = true;
        }
        for (size_t j = 0; j < h->ThemesConstruct.size(); ++j) {
            gameController::ThemesStruct& theme = h->ThemesConstruct[j];
            if (!theme.isUnlocked || theme.isBeenUsed)
                continue;
            if (const ObjectRef* button = at(themesButtons, j))
                setChildShown(*button, "inforbg", false);
            theme.isBeenUsed = true;
        }
        setChildShown(shopFuncButton, "inforbg", false);
        h->isNotifyShop = false;
    }
    if (h->lastPlayerSceneIndex != lastThemeIndexOnOpen || h->isRandomTheme)
        h->createBaseEnvironment();
    const bool untried =
        std::any_of(h->bearTryLists.begin(), h->bearTryLists.end(),
                    [](const gameController::bearTryStruct& t) { return !t.isTried; });
    // Must come after the block above, which clears isNotifyShop and hides the badge. Untried
    // characters raise both again, and with an empty list the notice stays off.
    if (untried) {
        h->isNotifyShop = true;
        showShopBadge();
    }
    // Follows the loops above, so the isBeenUsed flags set there are already in place when the
    // themes are saved.
    h->saveThemesStatus();
    setShown(shopUI.get(), false);
    setShown(h->indicatorGroup.get(), true);
    h->saveLastPlayBear();
}

void jumpShopController::closeUnlockCharInfor() {
    if (tp::GameObject* panel = unlockCharInfor.get()) {
        if (auto* animator = panel->getComponent<tp::Animator>();
            animator && animator->isInState("Open"))
            animator->play("Close");
        panel->setActive(false);
    }
    // The shop is still open behind the panel, so the group that showLockedCharacter may have
    // shown is hidden again.
    if (gameController* h = hub())
        setShown(h->indicatorGroup.get(), false);
}

// Leaves indicatorGroup alone, as clickTheme does not show it for a locked theme.
void jumpShopController::closeUnlockThemeInfor() {
    if (tp::GameObject* panel = unlockThemeInfor.get()) {
        if (auto* animator = panel->getComponent<tp::Animator>();
            animator && animator->isInState("Open"))
            animator->play("Close");
        panel->setActive(false);
    }
}

} // namespace jumping
