// The menu page of the preparation phase and its first-run tutorial.
#pragma once

// The menu page of the preparation phase: level label, arena pictures, the ten-slot level
// indicator, the shop cards' refresh, the settings panel, and the first-run tutorial, whose
// stored step it sets up at start and advances when the board reports the expected action.

#include <battle/play/battle_refs.h>
#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/methods.h>
#include <platform/core/readouts.h>
#include <platform/core/sequence.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tp {
class Animator;
class Image;
class Text;
} // namespace tp

namespace battle {

class TavikUnitInfo;

class TavikUIMenu final : public tp::Component, public tp::Inspectable {
public:
    static constexpr int32_t kTutorialDone = 6;
    static constexpr const char* kGameWinTimesKey = "GameWinTimes";

    // The live menu page; set when a page wakes while none is live.
    static inline tp::Handle<TavikUIMenu> Instance;

    ObjectRef settingsMoreButton;
    tp::Handle<tp::Text> currentLevel;
    ObjectRef bubblePopObj;
    ObjectRef allUnitCardHolder;
    std::vector<tp::Handle<TavikUnitInfo>> allUnitInfoList;
    tp::Handle<tp::Image> currentArenaImage;
    tp::Handle<tp::Image> nextArenaImage;
    std::vector<tp::Handle<tp::Image>> levelIndicatorList; // slots 1..10; entry 0 unused
    tp::Color passedLevelColor{0.3f, 0.8f, 0.3f, 1};
    tp::Color currentLevelColor{1, 0.8f, 0.2f, 1};
    tp::Color bossLevelColor{0.9f, 0.2f, 0.2f, 1};
    ObjectRef guidePanel;
    tp::Handle<tp::Animator> tutorialAnim;
    ObjectRef playButton;
    ObjectRef cardPanelHolder;

    static void describe(tp::TypeDecl<TavikUIMenu>& d);
    static void resetStatics() { Instance = nullptr; }

    void UpdateAllUnitPrice();
    void OpenSettingsButton();
    void CloseSettingsButton();
    void ShowHome();
    void HideHome();
    void Back();
    void OnUIDisabling(tp::BoolCallback completion);
    void OnExit() {}

    // Advances the stored tutorial step; the card is not used.
    void DoNextStep(TavikUnitInfo* card);
    // Every cell's box collider but cell 12's.
    void ToggelGridCollider(bool on);

    // The arena shown as the next one for a level index, with `count` levels.
    static int32_t nextArenaIndex(int32_t levelIndex, int32_t count);
    // The slot (1..10) of a level number in the indicator.
    static int32_t currentSlot(int32_t levelNo);
    static std::string levelLabel(int32_t levelNo, int32_t gameWinTimes);

    void awake() override;
    void start() override;
    void onDestroy() override;
    nlohmann::json inspectState() const override;

private:
    tp::Sequence WaitAndCheckForTutorial();
    void showLevelLabel();
    void showArenaPictures();
    void showLevelIndicator();
    // Shows the cards with one offered for 2 coins and the other locked.
    void setUpCards(size_t lockedCard, const char* hint, size_t offeredCard);
    void setHint(const char* hint, bool on);
    void showTutorialAnim(bool shown);

    tp::Handle<tp::Animator> homeAnimator;
};

} // namespace battle
