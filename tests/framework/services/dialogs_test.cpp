// The message dialog, the coin and message boxes and the show-and-hide button, frame by frame.
#include "dialog_scene_fixture.h"

#include <framework/services/set_button_act.h>
#include <framework/services/sound_manager.h>
#include <platform/audio/audio_source.h>
#include <platform/camera/camera.h>
#include <platform/content/content_error.h>
#include <platform/core/component_registry.h>

#include <tests/support/temp_content_folder.h>

#include <string>
#include <vector>

namespace framework::test {
namespace {

// Opens the dialogs of the loaded battle scene, steps the engine frame by frame and checks scales,
// panel alpha, active objects and callbacks at exact frames. The usual path is to open, run the
// opening frames, tap a button, run the closing frames and then read the recorded calls and the
// canvas. The counts come from the fixture's fixed step of 1/64 s, so a changed duration in a
// dialog shows up as a failure one frame either side. The final test works without the fixture and
// loads small scenes of its own that must be refused.
constexpr const char* kBox = "/PopUpCanvas/Box";
constexpr const char* kSubmit = "/PopUpCanvas/Box/Submit";
constexpr const char* kCancel = "/PopUpCanvas/Box/Cancel";
constexpr tp::Vec3 kShut{0, 0, 0};
// The message dialog's box rests with a z scale of 0, unlike the coin box, which rests at 1 on all
// three axes.
constexpr tp::Vec3 kRest{1, 1, 0};

class DialogsTest : public DialogSceneTest {
protected:
    // Every call of either callback, with its argument.
    struct Calls {
        std::vector<std::string> log;
        // The callback writes into this object's log under the given name, for example
        // "submit(true)", so one comparison of the log covers which button called, how often, in
        // which order and with what value.
        tp::BoolCallback as(std::string name) {
            return
                [this, name](bool value) { log.push_back(name + (value ? "(true)" : "(false)")); };
        }
    };

    // Both labels are filled so that both buttons show; immediate chooses between appearing at
    // once and zooming in.
    void openQuestion(bool immediate) {
        popUp().Open("Title", "Leave?", "YES", "NO", immediate, calls.as("submit"),
                     calls.as("cancel"));
    }

    Calls calls;
};

TEST_F(DialogsTest, TheFirstDialogRegistersAndSwitchesItsCanvasOffALaterOneLeavesItsOwnAlone) {
    EXPECT_EQ(PopUp::Instance.get(), at("/Dialogs").getComponent<PopUp>());
    EXPECT_FALSE(at("/PopUpCanvas").activeSelf());
    EXPECT_FALSE(at("/IncentiveCanvas").activeSelf());

    tp::GameObject& otherCanvas = engine->createObject("OtherCanvas");
    auto& canvas = otherCanvas.addComponent<tp::Canvas>();
    auto& other = engine->createObject("OtherDialogs").addComponent<PopUp>();
    (void)other;
    (void)canvas;
    EXPECT_EQ(PopUp::Instance.get(), at("/Dialogs").getComponent<PopUp>());
    EXPECT_TRUE(otherCanvas.activeSelf());

    // The singleton must read as empty as soon as its dialog is destroyed; no frame is run in
    // between.
    engine->destroy(&at("/Dialogs"));
    EXPECT_FALSE(PopUp::Instance);
}

TEST_F(DialogsTest, LabelsShowTheirButtonsAndTheTitleIsNotShown) {
    struct Case {
        const char* submitText;
        const char* cancelText;
        bool submitShown;
        bool cancelShown;
    };
    // Each case opens over the one before without closing it, so the order counts: the third has
    // to bring back the cancel button that the second one hid.
    const std::vector<Case> cases = {
        {"YES", "NO", true, true},
        {"OK", "", true, false},
        {"", "CLOSE", false, true},
        {"", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.submitText) + "/" + c.cancelText);
        popUp().Open("Title", "Details", c.submitText, c.cancelText, true, nullptr, nullptr);
        EXPECT_EQ(at(kSubmit).activeSelf(), c.submitShown);
        EXPECT_EQ(at(kCancel).activeSelf(), c.cancelShown);
        EXPECT_EQ(textOf("/PopUpCanvas/Box/Details"), "Details");
        // The text of a hidden button's label is left open, so it is not compared.
        if (c.submitShown) {
            EXPECT_EQ(textOf("/PopUpCanvas/Box/Submit/Label"), c.submitText);
        }
        if (c.cancelShown) {
            EXPECT_EQ(textOf("/PopUpCanvas/Box/Cancel/Label"), c.cancelText);
        }
    }
    for (const char* label : {"/PopUpCanvas/Box/Details", "/PopUpCanvas/Box/Submit/Label",
                              "/PopUpCanvas/Box/Cancel/Label"})
        EXPECT_NE(textOf(label), "Title");
}

TEST_F(DialogsTest, AnAnimatedOpenCountsAsOpenOnlyOnceTheOvershootHasEnded) {
    openQuestion(false);
    EXPECT_TRUE(at("/PopUpCanvas").activeSelf());
    EXPECT_FALSE(at("/PopUpCanvas/RevivePopUp").activeSelf());
    // The first step runs within Open itself, so 12 frames more make 13 steps and the box stands
    // at its overshoot of 1.1. The next frame ends that task and marks the dialog open, and the
    // box then settles back to 1.
    frames(kOpenFrames - 1);
    EXPECT_FALSE(popUp().IsOpen());
    EXPECT_EQ(scaleOf(kBox), (tp::Vec3{1.1f, 1.1f, 0}));
    EXPECT_FLOAT_EQ(alphaOf("/PopUpCanvas/Panel"), 0.7f);
    frames(1);
    EXPECT_TRUE(popUp().IsOpen());
    frames(kOpenFrames);
    EXPECT_EQ(scaleOf(kBox), kRest);
}

// No frame is run here, so everything must be in place when Open returns.
TEST_F(DialogsTest, AnImmediateOpenIsOpenAtOnce) {
    openQuestion(true);
    EXPECT_TRUE(popUp().IsOpen());
    EXPECT_TRUE(at("/PopUpCanvas").activeSelf());
    EXPECT_EQ(scaleOf(kBox), kRest);
    EXPECT_FLOAT_EQ(alphaOf("/PopUpCanvas/Panel"), 0.7f);
}

TEST_F(DialogsTest, EachButtonRunsItsCallbackOnceWithTrueWhenItsTimeComes) {
    // framesToCallback is 0 where the callback runs inside the tap itself. That holds for the
    // immediate submit alone; an immediate cancel still waits for the closing.
    struct Case {
        const char* name;
        bool immediate;
        bool submit;
        int32_t framesToCallback; // after the tap
        const char* call;
    };
    const std::vector<Case> cases = {
        {"animated submit", false, true, kCloseFrames, "submit(true)"},
        {"animated cancel", false, false, kCloseFrames, "cancel(true)"},
        // Runs before the box closes.
        {"immediate submit", true, true, 0, "submit(true)"},
        {"immediate cancel", true, false, kCloseFrames, "cancel(true)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.log.clear();
        openQuestion(c.immediate);
        frames(kOpenFrames + 1);
        ASSERT_TRUE(popUp().IsOpen());
        if (c.submit)
            popUp().Submit();
        else
            popUp().Cancel();
        if (c.framesToCallback > 0) {
            // Stopping one frame short and then running one more pins the callback to frame 26
            // exactly; a callback that came early would already be in the log.
            frames(c.framesToCallback - 1);
            EXPECT_TRUE(calls.log.empty());
            EXPECT_TRUE(at("/PopUpCanvas").activeSelf());
            frames(1);
        }
        EXPECT_EQ(calls.log, std::vector<std::string>{c.call});
        // Lets the immediate submit finish its closing, which is still going on after its
        // callback, and shows for the others that no second call follows.
        frames(kCloseFrames + 1);
        EXPECT_EQ(calls.log, std::vector<std::string>{c.call});
        EXPECT_FALSE(popUp().IsOpen());
        EXPECT_FALSE(at("/PopUpCanvas").activeSelf());
        EXPECT_EQ(scaleOf(kBox), kShut);
    }
}

// Kept as the game has it: each tap starts its own closing, and each closing calls back.
TEST_F(DialogsTest, ASecondTapWhileClosingCallsBackASecondTime) {
    openQuestion(false);
    frames(kOpenFrames + 1);
    popUp().Submit();
    frames(5);
    popUp().Submit();
    // The first closing has 21 frames left at the second tap and the second needs all 26, so this
    // covers both with 5 to spare.
    frames(kCloseFrames + 5);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"submit(true)", "submit(true)"}));
    EXPECT_FALSE(at("/PopUpCanvas").activeSelf());
}

TEST_F(DialogsTest, TheButtonsInContentReachTheDialog) {
    openQuestion(false);
    frames(kOpenFrames + 1);
    // Clicks the button object instead of calling Cancel, so the wiring in the scene content is
    // tested too.
    at(kCancel).getComponent<tp::Button>()->click();
    frames(kCloseFrames);
    EXPECT_EQ(calls.log, std::vector<std::string>{"cancel(true)"});
}

// No frame is run in this test: opening, the callback and the closing all have to happen inside
// the calls.
TEST_F(DialogsTest, TheRevivePopUpClosesAtOnce) {
    popUp().OpenRevivePopUp(calls.as("revive"), calls.as("giveUp"));
    EXPECT_TRUE(popUp().IsOpen());
    EXPECT_FALSE(at(kBox).activeSelf());
    EXPECT_TRUE(at("/PopUpCanvas/RevivePopUp").activeSelf());
    popUp().Cancel();
    EXPECT_EQ(calls.log, std::vector<std::string>{"giveUp(true)"});
    EXPECT_FALSE(popUp().IsOpen());
    EXPECT_FALSE(at("/PopUpCanvas").activeSelf());
    EXPECT_FALSE(at("/PopUpCanvas/RevivePopUp").activeSelf());
}

TEST_F(DialogsTest, FadePanelToFullStartsFromClear) {
    at("/PopUpCanvas").setActive(true);
    // A half-visible panel tells the two behaviours apart: a fade that went on from 0.5 would
    // still be near it after its first step, whereas one step of 1/64 s in a steady 0.2 s fade
    // from clear gives about 0.08.
    at("/PopUpCanvas/Panel").getComponent<tp::Image>()->color.a = 0.5f;
    popUp().FadePanel(1);
    EXPECT_LT(alphaOf("/PopUpCanvas/Panel"), 0.1f);
    frames(kOpenFrames);
    EXPECT_EQ(alphaOf("/PopUpCanvas/Panel"), 1.0f);
}

TEST_F(DialogsTest, OpeningAndTappingPlayTheirSounds) {
    tp::GameObject& sounds = engine->createObject("Sounds");
    auto& manager = sounds.addComponent<SoundManager>();
    auto& popUpSource = engine->createObject("PopUpSound").addComponent<tp::AudioSource>();
    auto& buttonSource = engine->createObject("ButtonSound").addComponent<tp::AudioSource>();
    for (tp::AudioSource* source : {&popUpSource, &buttonSource}) {
        // Keeps the sources silent until the dialog plays them, so isPlaying() tells of the
        // dialog's doing alone.
        source->playOnAwake = false;
        auto clip = std::make_shared<tp::SoundClip>();
        clip->length = 1;
        // 22050 frames at 22050 per second match the length of 1 s, so a sound started by Open or
        // Submit is still playing when it is checked.
        clip->frames = 22050;
        clip->sampleRate = 22050;
        source->clip = {"clip", clip};
    }
    manager.popUp = &popUpSource;
    manager.button = &buttonSource;

    openQuestion(false);
    EXPECT_TRUE(popUpSource.isPlaying());
    EXPECT_FALSE(buttonSource.isPlaying());
    frames(kOpenFrames + 1);
    popUp().Submit();
    EXPECT_TRUE(buttonSource.isPlaying());
}

constexpr const char* kCoinBox = "/IncentiveCanvas/CoinBox";
constexpr const char* kMessageBox = "/IncentiveCanvas/MessageBox";

TEST_F(DialogsTest, TheCKeyOpensTheCoinBoxOnTheMainCamera) {
    tp::GameObject& cameraObject = engine->createObject("Camera");
    cameraObject.setTag("MainCamera");
    auto& camera = cameraObject.addComponent<tp::Camera>();

    // The queued key press is seen by the next frame, which opens the box; 13 further frames then
    // complete the opening.
    engine->input().queueKey("c", true);
    frames(1);
    EXPECT_TRUE(at("/IncentiveCanvas").activeSelf());
    EXPECT_TRUE(at(kCoinBox).activeSelf());
    EXPECT_FALSE(at(kMessageBox).activeSelf());
    EXPECT_EQ(at("/IncentiveCanvas").getComponent<tp::Canvas>()->worldCamera().get(), &camera);
    EXPECT_FALSE(incentive().IsOpen());
    frames(kOpenFrames);
    EXPECT_TRUE(incentive().IsOpen());
    frames(kOpenFrames);
    EXPECT_EQ(scaleOf(kCoinBox), (tp::Vec3{1, 1, 1}));
}

TEST_F(DialogsTest, ClosingTheMessageBoxLeavesTheCoinBoxToTheCanvas) {
    incentive().OpenCoinPopUp();
    frames(kOpenFrames * 2);
    // As the back key does it: the hidden message box zooms, the coin box keeps its scale.
    incentive().StartClosing([this](bool value) { calls.log.push_back(value ? "t" : "f"); }, false);
    // One frame before the end the coin box must still have its full scale. It disappears with the
    // canvas in the next frame, not through a zoom of its own.
    frames(kCloseFrames - 1);
    EXPECT_EQ(scaleOf(kCoinBox), (tp::Vec3{1, 1, 1}));
    EXPECT_TRUE(at("/IncentiveCanvas").activeSelf());
    frames(1);
    EXPECT_FALSE(at("/IncentiveCanvas").activeSelf());
    EXPECT_FALSE(incentive().IsOpen());
    EXPECT_EQ(calls.log, std::vector<std::string>{"t"});
    EXPECT_EQ(scaleOf(kMessageBox), kShut);
}

TEST_F(DialogsTest, TheCoinBoxCloseButtonZoomsTheCoinBoxAway) {
    incentive().OpenCoinPopUp();
    frames(kOpenFrames * 2);
    // This button closes the coin box itself, so here its own scale goes to zero, in contrast to
    // the closing above that zooms the message box.
    at("/IncentiveCanvas/CoinBox/Close").getComponent<tp::Button>()->click();
    frames(kCloseFrames);
    EXPECT_EQ(scaleOf(kCoinBox), kShut);
    EXPECT_FALSE(at("/IncentiveCanvas").activeSelf());
}

TEST_F(DialogsTest, TheMessageBoxShowsTheCharacterAndCallsBackAfterClosing) {
    tp::GameObject& shown = engine->createObject("ShownCharacter");
    incentive().showedCharacter = &shown;
    // With empty details and the character asked for, the holder shows and both the text and the
    // image stay off.
    incentive().Open("Details", "", true, calls.as("button"));
    EXPECT_TRUE(at(kMessageBox).activeSelf());
    EXPECT_FALSE(at(kCoinBox).activeSelf());
    EXPECT_TRUE(at("/IncentiveCanvas/MessageBox/CharacterHolder").activeSelf());
    EXPECT_FALSE(at("/IncentiveCanvas/MessageBox/Details").activeSelf());
    EXPECT_FALSE(at("/IncentiveCanvas/MessageBox/CharacterImage").activeSelf());
    frames(kOpenFrames + 1);
    at("/IncentiveCanvas/MessageBox/Button").getComponent<tp::Button>()->click();
    frames(kCloseFrames - 1);
    EXPECT_TRUE(calls.log.empty());
    frames(1);
    EXPECT_EQ(calls.log, std::vector<std::string>{"button(true)"});
    // The reference to the shown character is dropped with the closing, so the next opening does
    // not start with an old one.
    EXPECT_FALSE(incentive().showedCharacter);
}

TEST_F(DialogsTest, SetButtonActShowsFirstThenHides) {
    tp::GameObject& target = engine->createObject("Target");
    // The target starts switched off, so the first call has to show it; the calls after that
    // alternate.
    target.setActive(false);
    auto& act = engine->createObject("Toggle").addComponent<SetButtonAct>();
    act.Object = &target;
    std::vector<bool> seen;
    for (int32_t i = 0; i < 3; ++i) {
        act.OActive();
        seen.push_back(target.activeSelf());
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

// Switching its own object off would end the dialog's closing at its next wait.
TEST(DialogContentTest, ADialogOnTheCanvasItSwitchesOffIsRejected) {
    tp::registerUi();
    registerFrameworkServices();
    struct Case {
        const char* type;
        const char* objects;
    };
    // The second case puts the dialog on a child of the canvas: switching off a parent makes its
    // children inactive too, so that has to be refused like a dialog on the canvas itself.
    const std::vector<Case> cases = {
        {"PopUp", R"({"name": "Canvas", "components": [{"type": "Canvas"},
                     {"type": "PopUp", "canvas": "/Canvas"}]})"},
        {"IncentivePopUp", R"({"name": "Canvas", "components": [{"type": "Canvas"}],
                     "children": [{"name": "Dialog", "components": [
                     {"type": "IncentivePopUp", "canvas": "/Canvas"}]}]})"},
        {"Navigation", R"({"name": "Canvas", "components": [{"type": "Canvas"},
                     {"type": "Navigation", "canvas": "/Canvas"}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        tp::test_support::TempContentFolder folder;
        folder.writeScene(c.objects);
        tp::ContentLibrary library(folder.root());
        auto prefs = tp::PreferenceStore::inMemory();
        tp::Engine engine(prefs, &library);
        try {
            engine.loadSceneNow(0);
            // Reached when the load did not throw, which is the failure being looked for.
            ADD_FAILURE() << "loaded";
        } catch (const tp::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("must not sit on the canvas"), std::string::npos)
                << e.what();
        }
        // Clears whatever singletons a partly loaded scene registered, so the next case begins
        // without them.
        tp::ProcessStatics::resetAll();
    }
}

} // namespace
} // namespace framework::test
