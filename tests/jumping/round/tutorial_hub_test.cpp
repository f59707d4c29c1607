// The first-run tutorial: the hint countdown, its language, the taps and the hand-over.
#include "bear_stack_fixture.h"

#include <platform/services/system_language.h>
#include <platform/ui/graphic.h>

#include <string>
#include <vector>

namespace jumping::round_tests {
namespace {

// Walks the first-run tutorial through its steps and checks which hints are shown, how the
// countdown runs and when normal play takes over. SetUp builds the hint panel with each part
// hidden, so a part that is shown was switched on by the hub. Most tests call startTourial and
// finishTourial directly; the last one moves the steps with taps and landings instead. Time passes
// in frames of 1/64 s through seconds().
class Tutorial : public BearStackTest {
protected:
    void SetUp() override {
        hub->isFirstTourialFinished = false;
        panel = &engine.createObject("TourialUI");
        for (const char* name :
             {"hand", "tourial_txt", "tourial_infor_txt_single", "tourial_infor_txt_double",
              "tourial_infor_txt_tutorialFinished", "perfectCake"}) {
            // The parts are looked up by name under the panel, so these names must match the ones
            // the hub uses.
            tp::GameObject& part = engine.createObject(name, panel);
            part.setActive(false);
        }
        text = &panel->find("tourial_txt")->addComponent<tp::Text>();
        panel->setActive(false);
        hub->TourialUI = panel;
        tp::setSystemLanguageCode("en");
    }
    // The language code outlives the fixture, so it is put back for the tests that follow.
    void TearDown() override { tp::setSystemLanguageCode("en"); }

    bool shown(const char* name) const { return panel->find(name)->activeSelf(); }
    // Rounds to the nearest frame: 2.4 s is 153.6 frames and runs 154.
    void seconds(float s) { frames(static_cast<int32_t>(s * 64 + 0.5f)); }

    tp::GameObject* panel = nullptr;
    tp::Text* text = nullptr;
};

TEST_F(Tutorial, TheHintCountdownTicksOnceASecondAndStopsAtZero) {
    hub->startTourial(0);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(shown("hand"));
    EXPECT_TRUE(shown("tourial_txt"));
    EXPECT_EQ(hub->tourialInterval, 3);
    // The repeated zeros show that the countdown stays at 0 and does not go negative.
    const std::vector<float> expected = {2, 1, 0, 0, 0};
    for (float value : expected) {
        seconds(1);
        EXPECT_EQ(hub->tourialInterval, value);
    }
    EXPECT_FALSE(hub->isInvoking("countTutorialInterval"));
}

// Starting the countdown again while it runs restarts it: it never ticks twice a second.
TEST_F(Tutorial, StartingTheCountdownAgainRestartsItInsteadOfDoublingIt) {
    hub->startTourial(0);
    seconds(1.5f);
    ASSERT_EQ(hub->tourialInterval, 2);
    // The old countdown was half a second from its next tick. Had it lived on, the next second
    // would bring two ticks and leave 1 instead of 2.
    hub->finishTourial(1); // after a failed second landing
    EXPECT_EQ(hub->tourialInterval, 3);
    seconds(1.0f);
    EXPECT_EQ(hub->tourialInterval, 2);
    seconds(1.0f);
    EXPECT_EQ(hub->tourialInterval, 1);
    hub->startTourial(0);
    hub->startTourial(0);
    seconds(2.0f);
    // Two countdowns side by side would have reached 0 after these two seconds.
    EXPECT_EQ(hub->tourialInterval, 1);
}

TEST_F(Tutorial, TheHintsFollowTheLanguage) {
    struct Case {
        const char* language;
        const char* doubleJump;
        bool chinese;
    };
    // Only the simplified script and the bare zh get the Chinese text; zh-Hant falls back to
    // English.
    const std::vector<Case> cases = {
        {"en", "After the high-level food comes over, please click the screen to jump up twice.",
         false},
        {"zh-Hans", "高层食物过来后，请点击屏幕两次跳上去", true},
        {"zh", "高层食物过来后，请点击屏幕两次跳上去", true},
        {"zh-Hant",
         "After the high-level food comes over, please click the screen to jump up twice.", false},
    };
    for (const Case& c : cases) {
        tp::setSystemLanguageCode(c.language);
        hub->finishTourial(1);
        EXPECT_EQ(text->text(), c.doubleJump) << c.language;
        EXPECT_TRUE(shown("hand")) << c.language;
        EXPECT_TRUE(shown("tourial_infor_txt_single")) << c.language;
        hub->finishTourial(2);
        EXPECT_FALSE(shown("hand")) << c.language;
        EXPECT_TRUE(shown("perfectCake")) << c.language;
        EXPECT_TRUE(shown("tourial_infor_txt_double")) << c.language;
        EXPECT_FALSE(shown("tourial_infor_txt_single")) << c.language << ": under the double hint";
        const std::string perfect = text->text();
        // Compares the beginning only: a find result of 0 means that the text starts with the
        // phrase.
        EXPECT_EQ(
            perfect.find(c.chinese ? " <color=\"green\">如果" : "<color=\"green\">If the final"),
            0u)
            << c.language;
    }
}

TEST_F(Tutorial, TheLastStepHandsOverToPlayAfterFourAndAHalfSeconds) {
    tp::GameObject& ready = engine.createObject("readyText");
    ready.setActive(false);
    hub->readyText = &ready;
    hub->currentScore = 2;
    hub->wholeScoles = 10;
    // Step 2 first switches on the parts that step 3 is expected to hide.
    hub->finishTourial(2);
    hub->finishTourial(3);
    EXPECT_FALSE(shown("tourial_txt"));
    EXPECT_FALSE(shown("perfectCake"));
    EXPECT_FALSE(shown("tourial_infor_txt_double")) << "under \"Well done!\"";
    EXPECT_TRUE(shown("tourial_infor_txt_tutorialFinished"));
    // The tutorial's 2 points join the overall total of 10.
    EXPECT_EQ(hub->wholeScoles, 12);
    EXPECT_EQ(hub->stacksAtLevel(), 2);
    EXPECT_EQ(hub->normalJumpTimesOneRound, 2);
    // The ready text is still hidden after 2.4 s and shown after about 2.6 s. The tutorial stays
    // open until about 4.6 s in all.
    seconds(2.4f);
    EXPECT_FALSE(ready.activeSelf());
    seconds(0.2f);
    EXPECT_TRUE(ready.activeSelf());
    EXPECT_FALSE(hub->isFirstTourialFinished);
    seconds(2.0f);
    EXPECT_TRUE(hub->isFirstTourialFinished);
    // This is the stored value that lets a later load start without the tutorial.
    EXPECT_EQ(prefs.getInt("QisFirstTourialFinished", 0), 1);
}

// The taps drive the steps: one tap hides the first hint, the second of a double jump the hand,
// and after the perfect hint the next tap finishes the tutorial.
TEST_F(Tutorial, TapsMoveTheTutorialAlong) {
    makeBear({100, 5, 0});
    // Holding the body keeps the taps from moving the bear, so the landings come only from the
    // direct calls below.
    rigidbody->isKinematic = true;
    hub->startTourial(0);
    tap();
    EXPECT_EQ(bear->tutorialJumpNum, 1);
    EXPECT_FALSE(shown("hand"));
    EXPECT_FALSE(shown("tourial_txt"));
    bear->jumpOnNewStack(); // the first landing
    EXPECT_EQ(hub->tourialStep, 1);
    EXPECT_TRUE(shown("hand"));
    tap();
    EXPECT_TRUE(shown("hand")) << "one tap of the double jump";
    tap();
    EXPECT_EQ(bear->tutorialJumpNum, 2);
    EXPECT_FALSE(shown("hand"));
    // A third tap must not raise the count above the two that the double jump needs.
    tap();
    EXPECT_EQ(bear->tutorialJumpNum, 2) << "at most two";
    bear->jumpOnNewStack(); // the second landing
    EXPECT_EQ(hub->tourialStep, 2);
    EXPECT_TRUE(shown("perfectCake"));
    // At step 2 no landing is needed: the tap itself ends the tutorial.
    tap();
    EXPECT_EQ(hub->tourialStep, 3);
    EXPECT_TRUE(shown("tourial_infor_txt_tutorialFinished"));
}

} // namespace
} // namespace jumping::round_tests
