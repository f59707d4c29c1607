// Scene loads behind the fading panel, and the back key's chain of reactions case by case.
#include "dialog_scene_fixture.h"

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace framework::test {
namespace {

// Drives scene loads and the back key frame by frame against a real scene, using frame counts to
// pin the exact step at which a fade, a load or a dialog ends. NavigationTest counts loads through
// its own subscription to the engine's notification. BackChainTest adds a table of states: each
// case registers hooks and opens dialogs, calls Back() once, and then checks every possible
// reaction, so that one happening beside the expected one also fails. Scenes are replaced during
// these tests, so objects are looked up again by path after a load.
constexpr const char* kLoadingCanvas = "/LoadingCanvas";
constexpr const char* kLoadingPanel = "/LoadingCanvas/Panel";

class NavigationTest : public DialogSceneTest {
protected:
    NavigationTest() {
        // Subscribed once the first scene is up, so loads starts at 0 and counts only the loads a
        // test causes.
        counter = engine->sceneLoaded.subscribe([this](const tp::SceneInfo&) { ++loads; });
    }

    int32_t loads = 0;
    // The token of the fixture's own subscription, needed to take it out again.
    uint64_t counter = 0;
};

TEST_F(NavigationTest, TheFirstScenesPanelFadesOutAndItsCanvasGoes) {
    EXPECT_FALSE(at(kLoadingCanvas).activeSelf());
    EXPECT_EQ(alphaOf(kLoadingPanel), 0.0f);
    EXPECT_FALSE(navigation().isLoading);
}

TEST_F(NavigationTest, AFadedLoadReloadsOnceThePanelIsOpaqueAndTheNewPanelFadesOut) {
    // A handle rather than a pointer: it turns false when the load destroys this instance, which
    // shows that the instance found afterwards is a new one.
    tp::Handle<Navigation> asked = &navigation();
    navigation().LoadScene(0, true);
    EXPECT_TRUE(navigation().isLoading);
    EXPECT_TRUE(at(kLoadingCanvas).activeSelf());
    EXPECT_LT(alphaOf(kLoadingPanel), 0.05f);

    // Stops one frame short of the whole fade, where the panel is already opaque but the old scene
    // is still there. Loading any earlier would let the swap be seen.
    frames(kFadeFrames - 1);
    EXPECT_EQ(alphaOf(kLoadingPanel), 1.0f); // reached a step before the load
    EXPECT_EQ(loads, 0);
    frames(1);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(asked);

    // The new scene's own instance fades its opaque panel out, then ends the load.
    ASSERT_TRUE(Navigation::Instance);
    EXPECT_TRUE(at(kLoadingCanvas).activeSelf());
    frames(kFadeFrames - 1);
    EXPECT_TRUE(at(kLoadingCanvas).activeSelf());
    frames(1);
    EXPECT_FALSE(at(kLoadingCanvas).activeSelf());
    EXPECT_EQ(alphaOf(kLoadingPanel), 0.0f);
    EXPECT_FALSE(navigation().isLoading);
}

TEST_F(NavigationTest, RequestsDuringALoadAreDropped) {
    navigation().LoadScene(0, true);
    frames(3);
    navigation().LoadScene(0, true);
    navigation().LoadScene(0, false);
    // Long enough to expose a request that was queued instead of dropped. The accepted load takes
    // one fade out of the old scene and one into the new, two fades in all, and a queued faded
    // load would complete within the third.
    frames(kFadeFrames * 3);
    EXPECT_EQ(loads, 1);

    // Once the new scene's panel has gone, a request goes through again.
    navigation().LoadScene(0, false);
    EXPECT_TRUE(navigation().isLoading);
    frames(1);
    EXPECT_EQ(loads, 2);
}

TEST_F(NavigationTest, ALoadWithoutFadeLeavesThePanelAlone) {
    navigation().LoadScene(0, false);
    EXPECT_TRUE(navigation().isLoading);
    EXPECT_FALSE(at(kLoadingCanvas).activeSelf());
    // The call only marks the load as pending; the swap happens in the next frame, so the caller's
    // scene outlives the call.
    EXPECT_TRUE(engine->isLoadPending());
    frames(1);
    EXPECT_EQ(loads, 1);
}

TEST_F(NavigationTest, EndLoadFadesThePanelOutAndEndsTheLoad) {
    // Sets by hand the state in which a faded load hands over to a new scene: loading, canvas
    // active, panel opaque. EndLoad() is then tested without a load.
    navigation().isLoading = true;
    at(kLoadingCanvas).setActive(true);
    at(kLoadingPanel).getComponent<tp::Image>()->color.a = 1;
    navigation().EndLoad();
    frames(kFadeFrames - 1);
    EXPECT_TRUE(navigation().isLoading);
    frames(1);
    EXPECT_FALSE(navigation().isLoading);
    EXPECT_FALSE(at(kLoadingCanvas).activeSelf());
}

TEST_F(NavigationTest, ADestroyedNavigationLeavesTheSceneLoadedNotification) {
    // Takes the fixture's own subscriber out first, so that hasSubscribers() answers for the
    // Navigation alone.
    engine->sceneLoaded.unsubscribe(counter);
    EXPECT_TRUE(engine->sceneLoaded.hasSubscribers());
    engine->destroy(&at("/Navigation"));
    EXPECT_FALSE(Navigation::Instance);
    // Checked before any frame runs: the destroyed instance must leave at once, or the next load
    // would call into it.
    EXPECT_FALSE(engine->sceneLoaded.hasSubscribers());
    frames(1);
    // The new scene's instance registers and fades its own panel out.
    engine->loadScene(0);
    // The requested load is carried out in this frame; the fade of the new panel is waited for
    // below.
    frames(1);
    ASSERT_TRUE(Navigation::Instance);
    EXPECT_TRUE(engine->sceneLoaded.hasSubscribers());
    frames(kFadeFrames);
    EXPECT_FALSE(at(kLoadingCanvas).activeSelf());
}

// The back key's chain: the first case whose state holds wins; a case whose hook or dialog is
// missing is skipped.
enum class Reaction { ClosesDialog, ClosesCoinBox, ReloadsBattle, Pauses, AsksToExit, Nothing };

// One row of the table. The defaults describe a scene with nothing open, both action hooks present
// and no state hook registered, so a case names only what differs. Designated initialisers must
// follow the declaration order, so moving a field here means moving it in the cases too.
struct BackCase {
    const char* name;
    bool dialogOpen = false;
    bool coinBoxOpen = false;
    std::optional<bool> revivePending{}; // none: not registered
    bool reviveHook = true;
    std::optional<bool> inFight{};
    bool pauseHook = true;
    // Page names of the navigator: current page, shop template; none: not registered.
    std::optional<std::pair<const char*, const char*>> pages{};
    bool noDialogs = false; // the dialog object destroyed
    Reaction reaction = Reaction::Nothing;
    // Kept apart from reaction because a revive comes on top of closing the dialog, not in place
    // of it.
    bool revives = false;
};

class BackChainTest : public NavigationTest, public ::testing::WithParamInterface<BackCase> {
protected:
    BackChainTest() {
        shopTemplate = &engine->createObject("ShopTemplate");
        currentPage = &engine->createObject("Page");
    }

    // Turns a case into hooks. A field without a value leaves its hook unset, which is a different
    // state from a hook that answers false.
    void registerHooks(const BackCase& c) {
        BattleHooks hooks;
        // The value is copied into the lambda, so the hook does not depend on the case object.
        if (c.revivePending)
            hooks.isRevivePending = [v = *c.revivePending] { return v; };
        if (c.reviveHook)
            hooks.doRevive = [this] { ++revives; };
        if (c.inFight)
            hooks.isInFight = [v = *c.inFight] { return v; };
        if (c.pauseHook)
            hooks.doPause = [this] { ++pauses; };
        if (c.pages) {
            // The shop page is recognised by name, not by identity: in the "shop page" case two
            // separate objects are both called "Shop", and the battle is reloaded.
            currentPage->setName(c.pages->first);
            shopTemplate->setName(c.pages->second);
            hooks.currentActivePage = [this] { return currentPage; };
            hooks.purchasePrefab = [this] { return shopTemplate; };
        }
        BattleHooks::set(std::move(hooks));
    }

    tp::GameObject* shopTemplate = nullptr;
    tp::GameObject* currentPage = nullptr;
    int32_t revives = 0;
    int32_t pauses = 0;
};

TEST_P(BackChainTest, Reacts) {
    const BackCase& c = GetParam();
    registerHooks(c);
    if (c.dialogOpen)
        popUp().Open("", "Notice", "OK", "", true, nullptr, nullptr);
    if (c.coinBoxOpen) {
        incentive().OpenCoinPopUp();
        // The coin box is given its opening time before Back(). A dialog without a coin box gets
        // no frames, so those cases need it to count as open at once.
        frames(kOpenFrames + 1);
    }
    // Read before Back(), so that a question already standing in the label is not mistaken for one
    // asked now.
    const std::string detailsBefore = textOf("/PopUpCanvas/Box/Details");
    // Destroys the objects behind the dialogs but not their canvases, which the checks below still
    // look up by path.
    if (c.noDialogs) {
        engine->destroy(&at("/Dialogs"));
        engine->destroy(&at("/IncentiveDialog"));
    }

    navigation().Back();
    const bool exitQuestionShown =
        at("/PopUpCanvas").activeSelf() &&
        textOf("/PopUpCanvas/Box/Details") == Navigation::kExitQuestion &&
        detailsBefore != Navigation::kExitQuestion;
    // Taken before more frames run, because a reload replaces this Navigation and the flag with
    // it.
    const bool loading = navigation().isLoading;
    frames(kCloseFrames);
    // Closing takes time, so this is read only after kCloseFrames. Requiring that the case opened
    // the dialog keeps a canvas that was inactive all along from passing as closed.
    const bool dialogClosed = c.dialogOpen && !at("/PopUpCanvas").activeSelf();
    const bool coinBoxClosed = c.coinBoxOpen && !at("/IncentiveCanvas").activeSelf();

    EXPECT_EQ(dialogClosed, c.reaction == Reaction::ClosesDialog);
    EXPECT_EQ(coinBoxClosed, c.reaction == Reaction::ClosesCoinBox);
    EXPECT_EQ(loading, c.reaction == Reaction::ReloadsBattle);
    EXPECT_EQ(pauses, c.reaction == Reaction::Pauses ? 1 : 0);
    EXPECT_EQ(exitQuestionShown, c.reaction == Reaction::AsksToExit);
    EXPECT_EQ(revives, c.revives ? 1 : 0);
    if (c.reaction == Reaction::AsksToExit) {
        EXPECT_EQ(textOf("/PopUpCanvas/Box/Submit/Label"), "YES");
        EXPECT_EQ(textOf("/PopUpCanvas/Box/Cancel/Label"), "NO");
        EXPECT_TRUE(popUp().IsOpen());
    }
}

using P = std::pair<const char*, const char*>;

// Several cases hold two states at once to fix the order of the chain. The coin box wins over a
// running fight, and the shop page wins over it too, giving a reload instead of a pause. A fight
// without a pause hook ends in Nothing: it does not fall through to the exit question.
INSTANTIATE_TEST_SUITE_P(States, BackChainTest,
                         ::testing::Values(BackCase{.name = "nothing registered",
                                                    .reviveHook = false,
                                                    .pauseHook = false,
                                                    .reaction = Reaction::AsksToExit},
                                           BackCase{.name = "calm menu",
                                                    .revivePending = false,
                                                    .inFight = false,
                                                    .pages = P{"Menu", "Shop"},
                                                    .reaction = Reaction::AsksToExit},
                                           BackCase{.name = "dialog open",
                                                    .dialogOpen = true,
                                                    .revivePending = false,
                                                    .reaction = Reaction::ClosesDialog},
                                           BackCase{.name = "dialog open, revive pending",
                                                    .dialogOpen = true,
                                                    .revivePending = true,
                                                    .reaction = Reaction::ClosesDialog,
                                                    .revives = true},
                                           BackCase{
                                               .name = "dialog open, revive pending, no controller",
                                               .dialogOpen = true,
                                               .revivePending = true,
                                               .reviveHook = false,
                                               .reaction = Reaction::ClosesDialog},
                                           BackCase{.name = "dialog over the coin box",
                                                    .dialogOpen = true,
                                                    .coinBoxOpen = true,
                                                    .reaction = Reaction::ClosesDialog},
                                           BackCase{.name = "coin box open",
                                                    .coinBoxOpen = true,
                                                    .inFight = true,
                                                    .reaction = Reaction::ClosesCoinBox},
                                           BackCase{.name = "shop page",
                                                    .inFight = true,
                                                    .pages = P{"Shop", "Shop"},
                                                    .reaction = Reaction::ReloadsBattle},
                                           BackCase{.name = "in a fight",
                                                    .inFight = true,
                                                    .pages = P{"Game", "Shop"},
                                                    .reaction = Reaction::Pauses},
                                           BackCase{.name = "in a fight, no controller",
                                                    .inFight = true,
                                                    .pauseHook = false,
                                                    .reaction = Reaction::Nothing},
                                           BackCase{.name = "no dialogs in the scene",
                                                    .noDialogs = true,
                                                    .reaction = Reaction::Nothing}),
                         [](const ::testing::TestParamInfo<BackCase>& param) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so "coin box open" becomes "coin_box_open". The cast is
                             // needed because isalnum is undefined for negative char values.
                             std::string name;
                             for (const char* p = param.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST_F(NavigationTest, TheBackKeyAsksOnceAndNoKeepsTheApplication) {
    engine->input().queueKey("escape", true);
    frames(1);
    // The release is queued only after the press has had its own frame, so the key is seen to go
    // down and then up.
    engine->input().queueKey("escape", false);
    EXPECT_TRUE(at("/PopUpCanvas").activeSelf());
    frames(kOpenFrames);
    ASSERT_TRUE(popUp().IsOpen());
    popUp().Cancel();
    frames(kCloseFrames);
    EXPECT_FALSE(at("/PopUpCanvas").activeSelf());
    EXPECT_FALSE(tp::ApplicationQuit::requested());
}

TEST_F(NavigationTest, YesAsksTheFrontEndToQuitOnceTheDialogHasClosed) {
    navigation().Back();
    frames(kOpenFrames);
    popUp().Submit();
    // The quit hangs on the end of the closing animation, not on Submit(): one frame before the
    // end nothing has been requested yet.
    frames(kCloseFrames - 1);
    EXPECT_FALSE(tp::ApplicationQuit::requested());
    frames(1);
    EXPECT_TRUE(tp::ApplicationQuit::requested());
    // The request is process-wide state and does not go away with the scene; resetAll() puts it
    // back.
    tp::ProcessStatics::resetAll();
    EXPECT_FALSE(tp::ApplicationQuit::requested());
}

// Kept: the question is not open during its first 0.2 s, so a second Back then opens it again
// rather than closing it.
TEST_F(NavigationTest, BackWhileTheQuestionIsStillOpeningDoesNotCloseIt) {
    navigation().Back();
    frames(kOpenFrames - 2);
    navigation().Back();
    // Twice the closing time: had the second Back() started a close, the canvas would be inactive
    // by now.
    frames(kCloseFrames * 2);
    EXPECT_TRUE(popUp().IsOpen());
    EXPECT_TRUE(at("/PopUpCanvas").activeSelf());
    // By now the question is fully open, so the same call closes it.
    navigation().Back();
    frames(kCloseFrames);
    EXPECT_FALSE(at("/PopUpCanvas").activeSelf());
}

} // namespace
} // namespace framework::test
