// The hub's first-run tutorial: the hints over the first two landings and the hand-over to
// normal play.

#include <jumping/round/game_controller.h>
#include <jumping/round/landing_rules.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/prefs/preference_store.h>
#include <platform/services/system_language.h>

#include <string>

namespace jumping {

namespace {

// Moves the tutorial panel from state to state by switching its named children on and off, with a
// step number choosing the case. startTourial shows or clears the prompt; finishTourial puts up
// the next hint and, at step 3, settles the score and counters. Two of the cases restart the same
// countdown in tourialInterval. After step 3 two delayed calls follow each other, and the last one
// marks the tutorial as finished. Delayed and repeating calls go by string, so a method and its
// string must be renamed together.
constexpr const char* kCountdown = "countTutorialInterval";

// Only these two values select the Chinese hints; every other language gets the English text.
bool showsChinese() {
    const tp::SystemLanguage language = tp::systemLanguage();
    return language == tp::SystemLanguage::Chinese ||
           language == tp::SystemLanguage::ChineseSimplified;
}

const char* doubleJumpHint() {
    return showsChinese() ? "高层食物过来后，请点击屏幕两次跳上去"
                          : "After the high-level food comes over, please click the screen to "
                            "jump up twice.";
}

const char* perfectJumpHint() {
    return showsChinese()
               ? " <color=\"green\">如果跳上的上下食物的最终水平位置一样就是完美一跳，"
                 "您能获得额外积分，点击屏幕开始游戏！"
               : "<color=\"green\">If the final horizontal position of the upper and lower food "
                 "is the same,that's the perfect jump, you can get extra points. Click on the "
                 "screen to start the game!";
}

// A child of the tutorial panel by name; empty when the panel or the child is missing.
ObjectRef tutorialPart(const ObjectRef& panel, const char* name) {
    tp::GameObject* p = panel.get();
    return ObjectRef(p ? p->find(name) : nullptr);
}

} // namespace

void gameController::startTourial(int32_t step) {
    switch (step) {
    case 0:
        setActive(TourialUI, true);
        setActive(tutorialPart(TourialUI, "hand"), true);
        setActive(tutorialPart(TourialUI, "tourial_txt"), true);
        tourialInterval = 3;
        // A restart while a countdown runs would make it tick twice a second.
        cancelInvoke(kCountdown);
        invokeRepeating(kCountdown, 1, 1);
        break;
    case 1:
        setActive(tutorialPart(TourialUI, "hand"), false);
        setActive(tutorialPart(TourialUI, "tourial_txt"), false);
        break;
    // Only the hand goes here; the text stays as it is, whereas step 1 hides both.
    case 2:
        setActive(tutorialPart(TourialUI, "hand"), false);
        break;
    default:
        break;
    }
}

void gameController::countTutorialInterval() {
    tourialInterval -= 1;
    // The test is below zero, not at zero: from 3 the ticks give 2, 1 and 0, and the fourth gives
    // -1, which is put back to 0 and ends the repetition.
    if (tourialInterval < 0) {
        tourialInterval = 0;
        cancelInvoke(kCountdown);
    }
}

void gameController::finishTourial(int32_t step) {
    const ObjectRef text = tutorialPart(TourialUI, "tourial_txt");
    switch (step) {
    case 1:
        setActive(tutorialPart(TourialUI, "hand"), true);
        setActive(text, true);
        setText(text, doubleJumpHint());
        setActive(tutorialPart(TourialUI, "tourial_infor_txt_single"), true);
        tourialInterval = 3;
        // The countdown begun by startTourial may still be running here; without the cancel two
        // repetitions would each take 1 off every second.
        cancelInvoke(kCountdown);
        invokeRepeating(kCountdown, 1, 1);
        break;
    case 2:
        setActive(tutorialPart(TourialUI, "hand"), false);
        setActive(tutorialPart(TourialUI, "perfectCake"), true);
        setActive(tutorialPart(TourialUI, "tourial_infor_txt_double"), true);
        setText(text, perfectJumpHint());
        // Each hint goes with its step: "Jump once!" left up would print under "Jump twice!".
        setActive(tutorialPart(TourialUI, "tourial_infor_txt_single"), false);
        break;
    case 3:
        setActive(text, false);
        setActive(tutorialPart(TourialUI, "hand"), false);
        setActive(tutorialPart(TourialUI, "perfectCake"), false);
        setActive(tutorialPart(TourialUI, "tourial_infor_txt_single"), false);
        setActive(tutorialPart(TourialUI, "tourial_infor_txt_double"), false);
        setActive(tutorialPart(TourialUI, "tourial_infor_txt_tutorialFinished"), true);
        addPoints(wholeScoles, currentScore);
        // Both values are set outright, whatever the tutorial's landings left in them.
        stacksAtSpeedLevel = 2;
        normalJumpTimesOneRound = 2;
        // The finished text has 2.5 seconds before showReady, and the finished flag follows 2
        // seconds after that, about 4.5 seconds from this step.
        invoke("delayForShowReadyFinishTutorial", 2.5f);
        break;
    default:
        break;
    }
}

void gameController::delayForShowReadyFinishTutorial() {
    showReady();
    invoke("delayForFinishTutorial", 2);
}

void gameController::delayForFinishTutorial() {
    // The field serves the running hub and the preference later runs; until this last call both
    // still say unfinished.
    isFirstTourialFinished = true;
    engine().prefs().setInt("QisFirstTourialFinished", 1);
}

} // namespace jumping
