// The menu page: the level label, arena pictures, level indicator, shop cards and settings panel.
#include <battle/play/battle_screens.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_global_data.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/screens/shop_texts.h>
#include <battle/screens/sound_icon.h>
#include <battle/screens/tavik_ui_menu.h>
#include <battle/screens/tavik_unit_info.h>
#include <framework/services/navigation.h>
#include <framework/services/sound_manager.h>
#include <framework/services/store_manager.h>
#include <platform/animation/animator.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>
#include <platform/prefs/preference_store.h>
#include <platform/ui/graphic.h>

namespace battle {

namespace {

// Fills the menu page once at start and then answers button calls. start() clears the fight flags,
// shows the coin balance, and draws the label, arena pictures and level indicator from the level
// controller before launching the tutorial sequence. The choices behind those pictures and labels
// sit in static functions that take plain numbers, so they can be checked without a page. Lists
// and handles filled by content may be short or empty, and drawing skips what is absent.
constexpr int32_t kSlots = 10;
constexpr int32_t kLastFirstArenaIndex = 9;
constexpr int32_t kFirstLaterArena = 10;
constexpr int32_t kLaterArenaStride = 11;
constexpr int32_t kLevelsPerWin = 100;
const tp::Color kPlainSlot{1, 1, 1, 1};

void setActive(const ObjectRef& object, bool on) {
    if (tp::GameObject* shown = object.get())
        shown->setActive(on);
}

} // namespace

void TavikUIMenu::describe(tp::TypeDecl<TavikUIMenu>& d) {
    using M = TavikUIMenu;
    d.field("settingsMoreButton", &M::settingsMoreButton)
        .field("currentLevel", &M::currentLevel)
        .field("bubblePopObj", &M::bubblePopObj)
        .field("allUnitCardHolder", &M::allUnitCardHolder)
        .field("allUnitInfoList", &M::allUnitInfoList)
        .field("currentArenaImage", &M::currentArenaImage)
        .field("nextArenaImage", &M::nextArenaImage)
        .field("levelIndicatorList", &M::levelIndicatorList)
        .field("passedLevelColor", &M::passedLevelColor)
        .field("currentLevelColor", &M::currentLevelColor)
        .field("bossLevelColor", &M::bossLevelColor)
        .field("guidePanel", &M::guidePanel)
        .field("tutorialAnim", &M::tutorialAnim)
        .field("playButton", &M::playButton)
        .field("cardPanelHolder", &M::cardPanelHolder)
        .method("UpdateAllUnitPrice", &M::UpdateAllUnitPrice)
        .method("OpenSettingsButton", &M::OpenSettingsButton)
        .method("CloseSettingsButton", &M::CloseSettingsButton)
        .method("ShowHome", &M::ShowHome)
        .method("HideHome", &M::HideHome)
        .method("Back", &M::Back)
        .method("OnUIDisabling", &M::OnUIDisabling)
        .method("OnExit", &M::OnExit);
}

void TavikUIMenu::awake() {
    if (!Instance)
        Instance = this;
}

// Only the registered page clears Instance; destroying a second page leaves the live one
// reachable.
void TavikUIMenu::onDestroy() {
    if (Instance.refersTo(this))
        Instance = nullptr;
}

void TavikUIMenu::start() {
    setActive(bubblePopObj, false);
    // ShowHome and HideHome use this handle, so they do nothing before start() or when the page's
    // object has no animator.
    homeAnimator = gameObject().getComponent<tp::Animator>();

    // Clearing both flags is what lets the Play button start a fight again after a result page.
    TavikGlobalData::isBattleOver = false;
    TavikGlobalData::isInFight = false;

    UISound::UpdateSoundIcon(framework::SoundManager::isSound);
    BattleScreens::current().updateGameplayCurrency(
        framework::StoreManager::GetBalance(framework::StoreManager::DEFAULT_VIRTUAL_CURENCY));

    showLevelLabel();
    showArenaPictures();
    showLevelIndicator();

    showTutorialAnim(false);
    startSequence(WaitAndCheckForTutorial());
}

// Each full win adds 100 to the number shown: level 7 after 2 wins reads 207. The sum is made in
// 64 bits, so a large win count cannot overflow it.
std::string TavikUIMenu::levelLabel(int32_t levelNo, int32_t gameWinTimes) {
    const int64_t shown =
        static_cast<int64_t>(levelNo) + static_cast<int64_t>(kLevelsPerWin) * gameWinTimes;
    return levelLabelPrefix(tp::systemLanguage()) + std::to_string(shown);
}

// Indices 0 to 9 all lead to 10; later ones lead 11 further while that level exists, else back to
// 0. With 30 levels, 3 gives 10, 15 gives 26, and 20 would give 31 and so gives 0. With 8 levels,
// 3 gives 0, because 10 is out of range.
int32_t TavikUIMenu::nextArenaIndex(int32_t levelIndex, int32_t count) {
    int32_t next = 0;
    if (levelIndex <= kLastFirstArenaIndex)
        next = kFirstLaterArena;
    else if (static_cast<int64_t>(levelIndex) + kLaterArenaStride <= count - 1)
        next = levelIndex + kLaterArenaStride;
    // Content with fewer levels than the first later arena falls back to the first one.
    return next < count ? next : 0;
}

// Level 23 gives slot 3. Level 10 leaves remainder 0 and becomes slot 10, the boss slot; a
// negative remainder is also lifted into range, so -3 gives 7.
int32_t TavikUIMenu::currentSlot(int32_t levelNo) {
    const int32_t slot = levelNo % kSlots;
    return slot <= 0 ? slot + kSlots : slot;
}

void TavikUIMenu::showLevelLabel() {
    const TavikLevelController* level = TavikController::level();
    if (!level || !currentLevel) {
        tp::logError(tp::describeOwner(this) + ": no level controller or level label");
        return;
    }
    // The win count defaults to 0, so before the first full win the label shows the bare level
    // number.
    currentLevel->setText(
        levelLabel(level->GetCurrentLevelNo(), engine().prefs().getInt(kGameWinTimesKey, 0)));
}

void TavikUIMenu::showArenaPictures() {
    const TavikLevelController* level = TavikController::level();
    if (!level)
        return;
    const int32_t count = static_cast<int32_t>(level->levels.size());
    const int32_t index = level->GetCurrentLevelIndex();
    // A stored index outside the list is logged and leaves the current picture as it was; the next
    // picture is still worked out below.
    if (index >= 0 && index < count) {
        if (tp::Image* current = currentArenaImage.get())
            current->sprite = level->levels[static_cast<size_t>(index)].levleImage;
    } else {
        tp::logError(tp::describeOwner(this) + ": no level " + std::to_string(index));
    }
    const int32_t next = nextArenaIndex(index, count);
    // nextArenaIndex returns 0 even for an empty list, so this check is what prevents reading a
    // level that does not exist.
    if (tp::Image* picture = nextArenaImage.get(); picture && next < count)
        picture->sprite = level->levels[static_cast<size_t>(next)].levleImage;
}

void TavikUIMenu::showLevelIndicator() {
    const TavikLevelController* level = TavikController::level();
    if (!level)
        return;
    const int32_t current = currentSlot(level->GetCurrentLevelNo());
    // Looks a slot up by its number directly, since entry 0 is unused. A list shorter than 11
    // entries or an empty handle gives nullptr, and that slot is skipped.
    auto slot = [this](int32_t k) -> tp::Image* {
        return static_cast<size_t>(k) < levelIndicatorList.size()
                   ? levelIndicatorList[static_cast<size_t>(k)].get()
                   : nullptr;
    };
    // Painted before the loop so that the loop can override it. On level 4, slots 1 to 3 are
    // passed, 4 is current, 5 to 9 are plain and 10 keeps the boss colour; on level 10, slot 10
    // ends up in the current colour.
    if (tp::Image* boss = slot(kSlots))
        boss->color = bossLevelColor;
    for (int32_t k = 1; k <= kSlots; ++k) {
        tp::Image* image = slot(k);
        if (!image)
            continue;
        if (k < current)
            image->color = passedLevelColor;
        else if (k == current)
            image->color = currentLevelColor;
        else if (k != kSlots)
            image->color = kPlainSlot;
    }
}

void TavikUIMenu::UpdateAllUnitPrice() {
    for (const auto& entry : allUnitInfoList)
        if (TavikUnitInfo* card = entry.get())
            card->UpdatePrice();
}

void TavikUIMenu::OpenSettingsButton() {
    // Flips the panel's own active state, so the same call opens and closes it.
    if (tp::GameObject* panel = settingsMoreButton.get())
        panel->setActive(!panel->activeSelf());
}

void TavikUIMenu::CloseSettingsButton() {
    setActive(settingsMoreButton, false);
}

void TavikUIMenu::ShowHome() {
    if (tp::Animator* animator = homeAnimator.get())
        animator->setTrigger("Home");
}

void TavikUIMenu::HideHome() {
    if (tp::Animator* animator = homeAnimator.get())
        animator->setTrigger("HideHomeSection");
}

void TavikUIMenu::Back() {
    if (framework::Navigation* navigation = framework::Navigation::Instance.get())
        navigation->LoadScene(0, true);
}

// The page has nothing to wait for, so it reports completion at once, within the call. An empty
// callback is allowed.
void TavikUIMenu::OnUIDisabling(tp::BoolCallback completion) {
    if (completion)
        completion(true);
}

// Reports the stored tutorial step, 0 when none is stored, beside the counter held in memory, and
// changes neither.
nlohmann::json TavikUIMenu::inspectState() const {
    return {{"tutorialStep", engine().prefs().getInt(TavikLevelController::LEVEL_TUTORIAL_KEY, 0)},
            {"tutorialCounter", TavikLevelController::tutorialCounter}};
}

} // namespace battle
