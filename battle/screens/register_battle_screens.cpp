// The screens' component types and statics' reset, and the flow's, board's and framework's hooks.
#include <battle/play/battle_screens.h>
#include <battle/play/board_hooks.h>
#include <battle/play/register_battle.h>
#include <battle/screens/currency_widgets.h>
#include <battle/screens/message_widgets.h>
#include <battle/screens/page_navigator.h>
#include <battle/screens/register_battle_screens.h>
#include <battle/screens/register_menu_screens.h>
#include <battle/screens/register_result_screens.h>
#include <battle/screens/scene_only_components.h>
#include <battle/screens/score_widgets.h>
#include <battle/screens/sound_icon.h>
#include <battle/screens/tavik_purchase_manager.h>
#include <battle/screens/tavik_ui_game_over.h>
#include <battle/screens/tavik_ui_game_play.h>
#include <battle/screens/tavik_ui_purchase.h>
#include <battle/screens/ui_page.h>
#include <framework/services/battle_hooks.h>
#include <framework/services/sound_manager.h>
#include <framework/services/store_manager.h>
#include <platform/core/component_registry.h>
#include <platform/core/engine.h>
#include <platform/core/process_statics.h>

#include <utility>

namespace battle {

namespace {

// Connects the battle screens to the engine, the battle flow, the board and the framework.
// registerBattleScreens does this once per process: it registers the component types, then hands
// out callbacks that look up the live screen each time they are called. They can therefore be
// installed before a screen exists, and fall back or do nothing when there is none. A reset of the
// process statics empties the shared instance handles here, while types and callbacks stay
// registered.
void resetScreenStatics() {
    UI::resetStatics();
    UIGamePlayCurrency::Instance = nullptr;
    UIPurchasePageCurrency::Instance = nullptr;
    UIGamePlayScore::Instance = nullptr;
    UIGameOverScore::Instance = nullptr;
    UISound::Instance = nullptr;
    TavikUIMessage::Instance = nullptr;
    TavikUIGameInfo::Instance = nullptr;
    TavikSmoothTransaction::resetStatics();
    TavikPurchaseManager::resetStatics();
    TavikUIPurchase::Instance = nullptr;
}

// The strings are separate from the class names they repeat: renaming a class leaves its
// registered name as it was, and a new component type needs its own line here.
void registerTypes() {
    auto& registry = tp::ComponentRegistry::instance();
    registry.add<UI>("UI");
    registry.add<UIPage>("UIPage");
    registry.add<UIGamePlayCurrency>("UIGamePlayCurrency");
    registry.add<UIPurchasePageCurrency>("UIPurchasePageCurrency");
    registry.add<UIGamePlayScore>("UIGamePlayScore");
    registry.add<UIGameOverScore>("UIGameOverScore");
    registry.add<UISound>("UISound");
    registry.add<TavikUIScore>("TavikUIScore");
    registry.add<TavikUIMessage>("TavikUIMessage");
    registry.add<TavikPointPopUpView>("TavikPointPopUpView");
    registry.add<TavikUIGameInfo>("TavikUIGameInfo");
    registry.add<TavikUICategoryView>("TavikUICategoryView");
    registry.add<CameraController2>("CameraController2");
    registry.add<TavikUVViews>("TavikUVViews");
    registry.add<TavikUVMechanics>("TavikUVMechanics");
    registry.add<TavikPathFollower>("TavikPathFollower");
    registry.add<TavikDirectionC>("TavikDirectionC");
    registry.add<TavikCustomButton>("TavikCustomButton");
    registry.add<TavikFPSDisplay>("TavikFPSDisplay");
    registry.add<TavikSmoothTransaction>("TavikSmoothTransaction");
    registry.add<TavikPurchaseManager>("TavikPurchaseManager");
    registry.add<TavikUIPurchase>("TavikUIPurchase");
}

// Item buttons and the framework's gift box select through the shop's manager.
void fillSkinShopHook() {
    // The manager is looked up at each selection, so the handler set once also serves a manager
    // created later. Without one the selection is dropped.
    framework::ItemInfo::setSelectHandler([](framework::ItemInfo& item, bool preview) {
        if (TavikPurchaseManager* manager = TavikPurchaseManager::Instance.get())
            manager->Select(item, preview);
    });
}

// The page calls of the flow; without a navigator the flow's own defaults run.
BattleScreens screenCalls() {
    BattleScreens screens;
    // The old page is destroyed and no loading panel is shown. With no navigator there is no page
    // to open, so the fight is started directly.
    screens.showGameplayPage = [] {
        if (UI* ui = UI::Instance.get())
            ui->Show(ui->gamePlayPrefab, true, false);
        else
            startGameplayFight();
    };
    // Here the caller decides about the loading panel. Without a navigator the scene is reloaded
    // in place of showing a result.
    screens.showResultPage = [](bool withLoadingPanel) {
        if (UI* ui = UI::Instance.get())
            ui->Show(ui->gameOverPrefab, true, withLoadingPanel);
        else
            reloadBattleScene();
    };
    // Static functions can be stored as they are, because they need no counter object at the time
    // of this assignment.
    screens.updateGameplayCurrency = UIGamePlayCurrency::UpdateCurrency;
    screens.updatePurchasePageCurrency = UIPurchasePageCurrency::UpdateCurrency;
    return screens;
}

void fillBoardHooks() {
    // There is no fallback here: without a navigator a merge simply shows no card. With one,
    // ShowMergeUI itself decides whether the generation is new.
    BoardHooks::showMergeUI = [](const std::string& unitID, int32_t generation) {
        if (UI* ui = UI::Instance.get())
            ui->ShowMergeUI(unitID, generation);
    };
}

// The back key's pages, the offer service's boxes and the score service's widget.
void fillFrameworkHooks() {
    // Work starts on a copy of the current hooks, so any that are not assigned below keep their
    // values when the record is set again at the end.
    framework::BattleHooks hooks = framework::BattleHooks::current();
    hooks.currentActivePage = []() -> const tp::GameObject* {
        // Null stands both for a missing navigator and for a page that has been destroyed, so
        // callers cannot tell the two apart.
        UI* ui = UI::Instance.get();
        return ui ? ui->currentActivePage.get() : nullptr;
    };
    // This yields the template of the shop page, not a live instance, unlike the hook above. An
    // unset reference gives null without a lookup.
    hooks.purchasePrefab = []() -> const tp::GameObject* {
        UI* ui = UI::Instance.get();
        if (!ui || ui->purchasePrefab.empty())
            return nullptr;
        return ui->engine().findTemplate(ui->purchasePrefab.name);
    };
    hooks.resultOfferBoxes = [] {
        // With no result page alive the record goes back as constructed. Otherwise the pointers
        // are read from the page's handles at this moment, so they are meant for use at once and
        // not for keeping.
        framework::ResultOfferBoxes boxes;
        if (TavikUIGameOver* result = TavikUIGameOver::Instance.get()) {
            boxes.freeGift = result->freeGift.get();
            boxes.watchAd = result->watchAd.get();
            boxes.unlockItem = result->unlockItem.get();
            boxes.pageLike = result->pageLike.get();
        }
        return boxes;
    };
    hooks.isGameplayPageLive = [] { return static_cast<bool>(TavikUIGamePlay::Instance); };
    hooks.updateGameplayScore = [](double score) { UIGamePlayScore::UpdateCurrentScore(score); };
    framework::BattleHooks::set(std::move(hooks));
}

} // namespace

void registerBattleScreens() {
    // The initialiser of a local static runs a single time, even if first calls come from several
    // threads. Later calls skip the whole block, so the reset callback is not added twice.
    static const bool registered = [] {
        registerBattleGame();
        registerTypes();
        registerMenuScreens();
        registerResultScreens();
        tp::ProcessStatics::onReset(resetScreenStatics);
        BattleScreens::set(screenCalls());
        fillBoardHooks();
        fillFrameworkHooks();
        fillSkinShopHook();
        framework::SoundManager::setIconUpdaters(
            {UISound::UpdateSoundIcon, UISound::UpdateMusicIcon});
        return true;
    }();
    (void)registered;
}

} // namespace battle
