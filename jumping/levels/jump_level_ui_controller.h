// The level chooser on the jumping canvas: three pages of ten levels, the lives they cost, the
// buy-lives window and the pause and back buttons inside a level.
#pragma once

#include <jumping/round/level_chooser_hooks.h>
#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

#include <cstdint>
#include <string>

namespace tp {
class Animator;
class GameObject;
} // namespace tp

namespace jumping {

class gameController;

class jumpLevelUiController final : public tp::Component, public LevelChooserHooks {
public:
    using ObjectRef = tp::Handle<tp::GameObject>;

    ObjectRef prevLevelButton;
    ObjectRef nextLevelButton;
    ObjectRef levelGroup;
    int32_t currentLevelGroup = 1; // 1 space, 2 high speed, 3 perfect
    ObjectRef levelText;
    ObjectRef levelUI;
    ObjectRef pauseLevelUI;
    ObjectRef bgMask;
    ObjectRef levelSceneUI;
    ObjectRef levelToturialInfor;
    ObjectRef levelConsumeInfor;
    ObjectRef buyHeartWindow;
    ObjectRef buyDiamondWindow;
    ObjectRef levelLiveIndicator;
    std::string yellowBite; // sprite names
    std::string redHeartSprite;
    std::string noHeartSprite;
    int32_t currentPage = 0;
    int32_t chosenLevel = 1;

    static void describe(tp::TypeDecl<jumpLevelUiController>& d);
    // The chooser on the hub's interface canvas, or nullptr.
    static jumpLevelUiController* of(const gameController& hub);

    void awake() override;
    void start() override;

    // --- bound to buttons
    void openLevelUI();
    void closeLevelUI();
    void ShowPreviousLevels();
    void ShowNextLevels();
    void chooseLevelButton(int32_t level);
    void startTheLevel();
    void closeConsumeLiveInfor();
    void clickPurchaseRestoreBtn(int32_t kind); // 0 gems, 1 video
    void pauseLevelBtn();
    void resumeLevelBtn();
    void backToLevelChooseBtn();
    // The close buttons of the buy-lives window and of the first-visit hint.
    void closeBuyHeartUI();
    void closeLevelTutorial();

    // --- called by the level flow and the service object
    void refreshLevelUI() override;
    void showLevelCost() override;
    void refreshLiveIndicator();
    void refreshBuyHeartUI();
    void openBuyHeartUI();
    void finishRestoreLives();
    void SetLevelText(int32_t group);

private:
    // Pays the level's lives; opens the buy-lives window and answers false when too few.
    bool payLevelLives(gameController& hub);
    void setButtonEnabled(const ObjectRef& button, bool enabled);
    void playPaging(const char* state);

    tp::Handle<tp::Animator> groupAnimator;
    tp::Handle<gameController> hub;
};

} // namespace jumping
