// The level chooser: paging, finished marks, paying lives, buying lives, pausing a level.
#include <jumping/levels/jump_level_ui_controller.h>
#include <jumping/round/game_controller.h>
#include <platform/animation/animator.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>
#include <platform/services/system_language.h>
#include <platform/tween/tweens.h>
#include <platform/ui/graphic.h>

#include <algorithm>
#include <array>
#include <vector>

namespace jumping {

namespace {

using GameMode = gameController::GameMode;

// Drives the level chooser and the panels around it, from paging through groups to paying for a
// level and pausing it. Choosing a level only records it and shows its cost; startTheLevel takes
// the lives, and only then hands the mode and level to the hub. Lives, gems and finished flags are
// kept in the hub, so methods here change them there and then redraw the panels that show them.
// The hub is looked up in start(), and handlers that need it do nothing without it. Pages run from
// 0 to 2, while groups run from 1 to 3.
constexpr int32_t kLastPage = 2;

void setActive(const jumpLevelUiController::ObjectRef& object, bool active) {
    if (tp::GameObject* o = object.get())
        o->setActive(active);
}

// A missing object counts as hidden, so callers can test optional panels without a null check.
bool isShown(const jumpLevelUiController::ObjectRef& object) {
    tp::GameObject* o = object.get();
    return o && o->activeSelf();
}

// Finds an object by its path under root. A failed lookup is logged and gives nullptr, which the
// callers take as a reason to skip that element.
tp::GameObject* child(const tp::Component& owner, const jumpLevelUiController::ObjectRef& root,
                      const std::string& path) {
    tp::GameObject* r = root.get();
    tp::GameObject* found = r ? r->find(path) : nullptr;
    if (!found)
        tp::logError(tp::describeOwner(&owner) + ": no object \"" + path + "\" under " +
                     (r ? "\"" + r->name() + "\"" : std::string("a missing object")));
    return found;
}

void setChildText(const tp::Component& owner, const jumpLevelUiController::ObjectRef& root,
                  const std::string& path, const std::string& text) {
    tp::GameObject* o = child(owner, root, path);
    if (auto* label = o ? o->getComponent<tp::Text>() : nullptr)
        label->setText(text);
}

void setChildSprite(const tp::Component& owner, const jumpLevelUiController::ObjectRef& root,
                    const std::string& path, const std::string& sprite) {
    tp::GameObject* o = child(owner, root, path);
    if (auto* image = o ? o->getComponent<tp::Image>() : nullptr)
        image->sprite = sprite;
}

// The button's images, its own first, then its children's depth first.
void collectImages(tp::GameObject& object, std::vector<tp::Image*>& out) {
    if (auto* image = object.getComponent<tp::Image>())
        out.push_back(image);
    for (const auto& c : object.children())
        collectImages(*c, out);
}

// Any language other than these two values gets the English titles.
bool chineseTitles() {
    const tp::SystemLanguage language = tp::systemLanguage();
    return language == tp::SystemLanguage::Chinese ||
           language == tp::SystemLanguage::ChineseSimplified;
}

} // namespace

void jumpLevelUiController::describe(tp::TypeDecl<jumpLevelUiController>& d) {
    using L = jumpLevelUiController;
    d.field("prevLevelButton", &L::prevLevelButton)
        .field("nextLevelButton", &L::nextLevelButton)
        .field("levelGroup", &L::levelGroup)
        .field("currentLevelGroup", &L::currentLevelGroup)
        .field("levelText", &L::levelText)
        .field("levelUI", &L::levelUI)
        .field("pauseLevelUI", &L::pauseLevelUI)
        .field("bgMask", &L::bgMask)
        .field("levelSceneUI", &L::levelSceneUI)
        .field("levelToturialInfor", &L::levelToturialInfor)
        .field("levelConsumeInfor", &L::levelConsumeInfor)
        .field("buyHeartWindow", &L::buyHeartWindow)
        .field("buyDiamondWindow", &L::buyDiamondWindow)
        .field("levelLiveIndicator", &L::levelLiveIndicator)
        .field("yellowBite", &L::yellowBite)
        .field("redHeartSprite", &L::redHeartSprite)
        .field("noHeartSprite", &L::noHeartSprite)
        .field("currentPage", &L::currentPage)
        .field("chosenLevel", &L::chosenLevel);
    d.method("openLevelUI", &L::openLevelUI)
        .method("closeLevelUI", &L::closeLevelUI)
        .method("ShowPreviousLevels", &L::ShowPreviousLevels)
        .method("ShowNextLevels", &L::ShowNextLevels)
        .method("chooseLevelButton", &L::chooseLevelButton)
        .method("startTheLevel", &L::startTheLevel)
        .method("closeConsumeLiveInfor", &L::closeConsumeLiveInfor)
        .method("clickPurchaseRestoreBtn", &L::clickPurchaseRestoreBtn)
        .method("pauseLevelBtn", &L::pauseLevelBtn)
        .method("resumeLevelBtn", &L::resumeLevelBtn)
        .method("backToLevelChooseBtn", &L::backToLevelChooseBtn)
        .method("closeBuyHeartUI", &L::closeBuyHeartUI)
        .method("closeLevelTutorial", &L::closeLevelTutorial);
    d.state("hasGroupAnimator", [](const L& c) { return static_cast<bool>(c.groupAnimator); });
}

// The controller sits on the hub's canvas object; the result is nullptr if the canvas or the
// component is missing.
jumpLevelUiController* jumpLevelUiController::of(const gameController& hub) {
    tp::GameObject* canvas = hub.UICanvas.get();
    return canvas ? canvas->getComponent<jumpLevelUiController>() : nullptr;
}

void jumpLevelUiController::awake() {
    tp::GameObject* group = levelGroup.get();
    // Without an animator the pages still change their title and buttons, just with no animation.
    groupAnimator = group ? group->getComponent<tp::Animator>() : nullptr;
}

void jumpLevelUiController::start() {
    hub = gameController::find();
}

// --- paging

void jumpLevelUiController::ShowNextLevels() {
    // The clamp matters because a dimmed button is only drawn fainter by setButtonEnabled, so a
    // press may still arrive on the last page.
    currentPage = std::min(currentPage + 1, kLastPage);
    SetLevelText(currentPage + 1);
    if (currentPage == 2) {
        playPaging("Animation2");
        setButtonEnabled(nextLevelButton, false);
    } else if (currentPage == 1) {
        // Page 1 has a different animation for each direction: Animation1 when coming from page 0,
        // Animation3 when coming back from page 2.
        playPaging("Animation1");
        setButtonEnabled(prevLevelButton, true);
        setButtonEnabled(nextLevelButton, true);
    }
}

void jumpLevelUiController::ShowPreviousLevels() {
    currentPage = std::max(currentPage - 1, 0);
    SetLevelText(currentPage + 1);
    if (currentPage == 1) {
        playPaging("Animation3");
        setButtonEnabled(prevLevelButton, true);
        setButtonEnabled(nextLevelButton, true);
    } else if (currentPage == 0) {
        playPaging("Animation4");
        setButtonEnabled(prevLevelButton, false);
    }
}

void jumpLevelUiController::playPaging(const char* state) {
    tp::Animator* animator = groupAnimator.get();
    // A state that is already current is left alone, so a repeated press on the last page does not
    // restart its animation.
    if (animator && !animator->isInState(state))
        animator->play(state);
}

void jumpLevelUiController::setButtonEnabled(const ObjectRef& button, bool enabled) {
    tp::GameObject* b = button.get();
    if (!b)
        return;
    std::vector<tp::Image*> images;
    collectImages(*b, images);
    // Alphas go by position in the collected list: the button's own image first, then the first
    // one below it. Disabled, the first vanishes and the second drops to 40/255, about 0.16.
    // Further images keep their alpha, so reordering the button's children changes which one is
    // dimmed.
    const std::array<float, 2> alphas =
        enabled ? std::array<float, 2>{1, 1} : std::array<float, 2>{0, 40.0f / 255.0f};
    for (size_t i = 0; i < images.size() && i < alphas.size(); ++i)
        images[i]->color.a = alphas[i];
}

void jumpLevelUiController::SetLevelText(int32_t group) {
    static const std::array<const char*, 3> english = {"In Space", "High Speed", "Perfect Jump"};
    static const std::array<const char*, 3> chinese = {"太空之旅", "高速挑战", "完美对齐"};
    // A group out of range leaves both the title and currentLevelGroup as they were.
    if (group < 1 || group > 3)
        return;
    const auto& titles = chineseTitles() ? chinese : english;
    if (tp::GameObject* o = levelText.get())
        if (auto* label = o->getComponent<tp::Text>())
            label->setText(titles[static_cast<size_t>(group - 1)]);
    // Set even when there is no label, because startTheLevel takes the game mode from this value.
    currentLevelGroup = group;
}

// --- the chooser screen

void jumpLevelUiController::openLevelUI() {
    gameController* h = hub.get();
    if (!h)
        return;
    setActive(levelUI, true);
    // Hidden while the chooser is open; closeLevelUI shows it again.
    setActive(h->indicatorGroup, false);
    // Paging alone titles the groups, so a first opening would show the content's English title
    // in every language.
    SetLevelText(currentPage + 1);
    // The flag is true once the tutorial has been shown, so it reads the opposite way to its name.
    if (!h->isFirstOpenLevels) {
        setActive(levelToturialInfor, true);
        h->isFirstOpenLevels = true;
        gameController::SetBool("QisFirstOpenLevels", true);
    }
    refreshLevelUI();
    refreshLiveIndicator();
    h->refreshGameStatusUI();
}

void jumpLevelUiController::refreshLevelUI() {
    gameController* h = hub.get();
    if (!h)
        return;
    struct Group {
        const std::vector<bool>* finished;
        const char* path;
    };
    const std::array<Group, 3> groups = {
        Group{&h->isSpaceLevelFinished, "Sweet Levels/Levels/SpaceLevel/Level"},
        Group{&h->isHighLevelFinished, "Sweet Levels/Levels/HighLevel/Level"},
        Group{&h->isPerfectLevelFinished, "Sweet Levels/Levels/PerfectLevel/Level"}};
    for (const Group& group : groups) {
        // Caps the marks at ten levels a group, and stops earlier if the flag list is shorter.
        const size_t count = std::min<size_t>(group.finished->size(), 10);
        for (size_t i = 0; i < count; ++i) {
            // Marks are only added here: a level whose flag is false is skipped, not restored to
            // its unfinished look.
            if (!(*group.finished)[i])
                continue;
            // Object names count from 1, so flag 2 of the high speed list leads to "Sweet
            // Levels/Levels/HighLevel/Level3".
            const std::string level = group.path + std::to_string(i + 1);
            if (tp::GameObject* o = child(*this, levelUI, level + "/Biscuit (1)"))
                o->setActive(false);
            if (tp::GameObject* o = child(*this, levelUI, level + "/PlayButton"))
                o->setActive(false);
            setChildSprite(*this, levelUI, level + "/Biscuit", yellowBite);
        }
    }
}

void jumpLevelUiController::refreshLiveIndicator() {
    gameController* h = hub.get();
    tp::GameObject* indicator = levelLiveIndicator.get();
    // Tests for the text with a plain find, so an indicator without it is passed over quietly
    // instead of logging an error for each child.
    if (!h || !indicator || !indicator->find("Lifes/AmountText"))
        return;
    setChildText(*this, levelLiveIndicator, "Lifes/AmountText", std::to_string(h->currentHeartNum));
    setChildText(*this, levelLiveIndicator, "Lifes/LifesTotalText",
                 "/" + std::to_string(h->maxHeartNum));
    if (HubServices* s = h->services())
        setChildText(*this, levelLiveIndicator, "infoText",
                     s->convertSecToMMSS(s->currentHeartWaitInterval()));
}

void jumpLevelUiController::closeLevelUI() {
    gameController* h = hub.get();
    if (!h)
        return;
    setActive(h->indicatorGroup, true);
    // With a level mode set, closing goes through the hub's startAgain; in the normal mode it is
    // enough to hide the screen.
    if (h->currGameModeData.currentGameMode != GameMode::NORMAL_GAME_MODE)
        h->startAgain();
    else
        setActive(levelUI, false);
}

void jumpLevelUiController::chooseLevelButton(int32_t level) {
    // Nothing is paid or started yet. The choice waits here until startTheLevel reads it.
    chosenLevel = level;
    setActive(levelConsumeInfor, true);
    if (gameController* h = hub.get())
        setActive(h->indicatorGroup, true);
}

// Shows the same cost panel as chooseLevelButton but keeps chosenLevel, so it suits paying again
// for the same level.
void jumpLevelUiController::showLevelCost() {
    setActive(levelConsumeInfor, true);
    if (gameController* h = hub.get())
        setActive(h->indicatorGroup, true);
}

// --- paying and buying lives

bool jumpLevelUiController::payLevelLives(gameController& h) {
    // Too few lives opens the purchase window and takes nothing; the caller must stop on false.
    if (h.currentHeartNum < h.levelHeartConsumeNum) {
        openBuyHeartUI();
        return false;
    }
    HubServices* s = h.services();
    // The test must come before the subtraction, as only a payment from full lives starts the
    // restoring. With a maximum of 5 and a cost of 1, going from 5 to 4 starts it, and going from
    // 4 to 3 does not start it again.
    if (h.currentHeartNum == h.maxHeartNum && s)
        s->startRestoreLives();
    h.currentHeartNum -= h.levelHeartConsumeNum;
    return true;
}

void jumpLevelUiController::startTheLevel() {
    gameController* h = hub.get();
    if (!h)
        return;
    // The chooser is tested first, so it wins if both screens are active. With neither active,
    // nothing is paid.
    if (isShown(levelUI)) {
        if (!payLevelLives(*h))
            return;
        // The cast relies on groups and modes sharing their numbers, so group 2 becomes the mode
        // with value 2. Mode and level are set before changeToLevelScene, which takes no
        // arguments.
        h->currGameModeData.currentGameMode = static_cast<GameMode>(currentLevelGroup);
        h->currGameModeData.currentGameLevel = chosenLevel;
        h->changeToLevelScene();
        setActive(levelConsumeInfor, false);
        setActive(h->indicatorGroup, false);
        setActive(levelUI, false);
        refreshLiveIndicator();
        h->saveCurrGems();
        h->refreshGameStatusUI();
    } else if (isShown(levelSceneUI)) {
        // Paying from inside a level keeps the current mode and level. The panels are closed and
        // the new count is shown before failCurrLevelScene runs.
        if (!payLevelLives(*h))
            return;
        setActive(levelUI, false);
        setActive(levelConsumeInfor, false);
        setActive(h->indicatorGroup, false);
        refreshLiveIndicator();
        h->saveCurrGems();
        h->refreshGameStatusUI();
        h->failCurrLevelScene();
    }
}

void jumpLevelUiController::closeConsumeLiveInfor() {
    gameController* h = hub.get();
    // Declining to pay inside a level leaves that level for the chooser. From the chooser itself,
    // only the cost panel and the indicator are hidden.
    if (isShown(levelSceneUI))
        backToLevelChooseBtn();
    setActive(levelConsumeInfor, false);
    if (h)
        setActive(h->indicatorGroup, false);
}

void jumpLevelUiController::openBuyHeartUI() {
    // The window has to be active before the refresh, which returns at once for a hidden one.
    setActive(buyHeartWindow, true);
    refreshBuyHeartUI();
}

void jumpLevelUiController::closeBuyHeartUI() {
    setActive(buyHeartWindow, false);
}

void jumpLevelUiController::closeLevelTutorial() {
    setActive(levelToturialInfor, false);
}

void jumpLevelUiController::refreshBuyHeartUI() {
    gameController* h = hub.get();
    if (!h || !isShown(buyHeartWindow))
        return;
    setChildText(*this, buyHeartWindow, "BuyButton/PriceText",
                 std::to_string(h->restoreAllHeartsGemsNum));
    if (HubServices* s = h->services())
        setChildText(*this, buyHeartWindow, "MoreLivesInText/TimeText",
                     s->convertSecToMMSS(s->currentHeartWaitInterval()));
    auto heart = [](int32_t i) { return "Hearts/Pink Heart (" + std::to_string(i) + ")/Heart"; };
    // All hearts are first set to red, then the lost ones are overwritten from index 0. With 3
    // lives of 5, hearts 0 and 1 are empty and 2 to 4 stay red. Without the first pass, hearts
    // emptied earlier would stay empty after lives are restored.
    for (int32_t i = 0; i < h->maxHeartNum; ++i)
        setChildSprite(*this, buyHeartWindow, heart(i), redHeartSprite);
    for (int32_t i = 0; i < h->maxHeartNum - h->currentHeartNum; ++i)
        setChildSprite(*this, buyHeartWindow, heart(i), noHeartSprite);
}

void jumpLevelUiController::clickPurchaseRestoreBtn(int32_t kind) {
    gameController* h = hub.get();
    if (!h)
        return;
    if (kind == 0) {
        // Having exactly the price is enough. Too few gems opens the other window and leaves lives
        // and gems untouched.
        if (h->currentGemNum < h->restoreAllHeartsGemsNum) {
            h->openNoGemsWindow();
            return;
        }
        h->currentGemNum -= h->restoreAllHeartsGemsNum;
        finishRestoreLives();
    } else if (kind == 1) {
        if (HubServices* s = h->services()) {
            // The type is set before the video is asked for, to tell what it is to pay for. No
            // lives are added at this point.
            s->setVidioType(VIDEO_TYPE::RESTORE_LIVES);
            s->showAds(kRewardedVideoKind);
        }
    }
}

void jumpLevelUiController::finishRestoreLives() {
    gameController* h = hub.get();
    if (!h)
        return;
    // Fills the lives to the maximum instead of adding to them, so a second call cannot exceed it.
    h->currentHeartNum = h->maxHeartNum;
    if (HubServices* s = h->services()) {
        // The wait is cleared and the restoring stopped before the refreshes below, which read the
        // interval for their texts.
        s->setCurrentHeartWaitInterval(0);
        s->stopRestoreLives();
    }
    h->saveCurrGems();
    refreshBuyHeartUI();
    refreshLiveIndicator();
    h->refreshGameStatusUI();
}

// --- inside a level

void jumpLevelUiController::pauseLevelBtn() {
    setActive(pauseLevelUI, true);
    setActive(bgMask, true);
    // The scale belongs to the engine, not to this level, so each way out of the pause has to put
    // it back to 1; resumeLevelBtn and backToLevelChooseBtn both do.
    engine().setTimeScale(0);
    if (gameController* h = hub.get())
        h->isGamePaused = true;
}

void jumpLevelUiController::resumeLevelBtn() {
    setActive(pauseLevelUI, false);
    setActive(bgMask, false);
    engine().setTimeScale(1);
    if (gameController* h = hub.get())
        h->isGamePaused = false;
}

void jumpLevelUiController::backToLevelChooseBtn() {
    setActive(pauseLevelUI, false);
    setActive(bgMask, false);
    setActive(levelSceneUI, false);
    engine().setTimeScale(1);
    if (gameController* h = hub.get()) {
        // Both flags are set although the level was abandoned, not completed.
        h->isGameLevelFinished = true;
        h->isGameLevelCreatFinished = true;
        // The bear or its animator may be missing, and the return to the chooser goes on without
        // them.
        if (tp::GameObject* bear = h->currentBear.get())
            if (auto* animator = bear->getComponentInChildren<tp::Animator>())
                animator->play("idle");
    }
    setActive(levelUI, true);
    // Ends all running tweens, not just those of the level, so an animation that must survive the
    // return has to be started after this call.
    tp::tween::killAll();
}

} // namespace jumping
