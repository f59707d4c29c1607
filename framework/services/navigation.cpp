// Scene loads behind the fading panel, and the back key's chain from a dialog to the exit question.
#include <framework/services/battle_hooks.h>
#include <framework/services/dialog_steps.h>
#include <framework/services/incentive_pop_up.h>
#include <framework/services/navigation.h>
#include <framework/services/pop_up.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/services/application_quit.h>
#include <platform/ui/canvas.h>
#include <platform/ui/graphic.h>

namespace framework {

namespace {

// Loads scenes, with or without a fading panel, and decides what the back key does. A faded load
// shows the canvas, fades the panel in and only then asks the engine for the scene; the
// sceneLoaded event then lets the current Instance fade its own panel out. isLoading guards this
// path: LoadScene sets it on either route and fadeOut clears it as its last step. Back tries its
// cases in order and returns at the first that applies.
constexpr int32_t kBattleScene = 0;

// An unset hook reads as false; calling an empty std::function would throw.
bool flagSet(const std::function<bool()>& flag) {
    return flag && flag();
}

// The page navigator shows the shop page: the current page carries the shop template's name.
bool onShopPage(const BattleHooks& hooks) {
    if (!hooks.currentActivePage || !hooks.purchasePrefab)
        return false;
    const tp::GameObject* page = hooks.currentActivePage();
    const tp::GameObject* shop = hooks.purchasePrefab();
    return page && shop && page->name() == shop->name();
}

} // namespace

void Navigation::describe(tp::TypeDecl<Navigation>& d) {
    d.field("canvas", &Navigation::canvas)
        .field("panel", &Navigation::panel)
        .field("loadingTime", &Navigation::loadingTime)
        .field("autoHideLoadingPanel", &Navigation::autoHideLoadingPanel)
        .method("Back", &Navigation::Back)
        .method("EndLoad", &Navigation::EndLoad)
        .validate([](const Navigation& n) { return dialog::checkCanvasPlacement(n, n.canvas); });
    d.state("isLoading", &Navigation::isLoading);
}

void Navigation::resetStatics() {
    Instance = nullptr;
}

void Navigation::awake() {
    // Every instance subscribes, even one that is not Instance; OnScenceLoad does the filtering.
    if (!Instance)
        Instance = this;
    sceneLoadedSubscription_ =
        engine().sceneLoaded.subscribe(*this, [this](const tp::SceneInfo&) { OnScenceLoad(); });
}

void Navigation::onDestroy() {
    // The callback captures this, so it must not stay subscribed after the component is gone.
    // Without an engine there is nothing to unsubscribe from.
    if (tp::Engine* e = gameObject().engine())
        e->sceneLoaded.unsubscribe(sceneLoadedSubscription_);
}

void Navigation::update() {
    if (engine().input().backWentDown())
        Back();
}

void Navigation::LoadScene(int32_t buildIndex, bool withFade) {
    if (isLoading)
        return;
    if (!withFade) {
        isLoading = true;
        engine().loadScene(buildIndex);
        return;
    }
    startSequence(fadeInAndLoad(buildIndex));
}

tp::Sequence Navigation::fadeInAndLoad(int32_t buildIndex) {
    isLoading = true;
    // Opacity goes to 0 before the canvas is switched on, so a panel left opaque does not flash up
    // ahead of the fade.
    dialog::setOpacity(*this, panel, 0);
    dialog::setCanvasActive(*this, canvas, true);
    co_await dialog::fadePanel(*this, panel, 1, loadingTime);
    engine().loadScene(buildIndex);
}

void Navigation::OnScenceLoad() {
    // The instance that asked for the load went with the old scene; the new scene's own
    // instance fades its panel out.
    Navigation* instance = Instance.get();
    // With autoHideLoadingPanel off, the panel and isLoading stay as they are until EndLoad is
    // called.
    if (instance == this && autoHideLoadingPanel)
        startSequence(fadeOut());
}

void Navigation::EndLoad() {
    startSequence(fadeOut());
}

tp::Sequence Navigation::fadeOut() {
    co_await dialog::fadePanel(*this, panel, 0, loadingTime);
    dialog::setCanvasActive(*this, canvas, false);
    isLoading = false;
}

void Navigation::Back() {
    const BattleHooks& hooks = BattleHooks::current();
    if (PopUp* popUp = PopUp::Instance.get(); popUp && popUp->IsOpen()) {
        if (flagSet(hooks.isRevivePending) && hooks.doRevive)
            hooks.doRevive();
        // Closing with no callback means that neither onSubmit nor onCancel runs; a pending revive
        // is answered by the hook above instead.
        popUp->Close(nullptr);
        return;
    }
    if (IncentivePopUp* box = IncentivePopUp::Instance.get(); box && box->IsOpen()) {
        box->StartClosing([](bool) {}, false);
        return;
    }
    if (onShopPage(hooks)) {
        LoadScene(kBattleScene, true);
        return;
    }
    if (flagSet(hooks.isInFight)) {
        // A fight uses up the key press even when no pause hook is set, so the exit question never
        // opens over it.
        if (hooks.doPause)
            hooks.doPause();
        return;
    }
    // The dialog is not immediate, so YES quits only after the closing zoom has finished. NO has
    // no callback and just closes.
    if (PopUp* popUp = PopUp::Instance.get())
        popUp->Open(
            "", kExitQuestion, "YES", "NO", false, [](bool) { tp::ApplicationQuit::Quit(); },
            nullptr);
}

} // namespace framework
