// The registered screen calls with their defaults, the fight's start and the scene's reload.
#include <battle/play/battle_screens.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_global_data.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/play/tavik_player_controller.h>
#include <framework/services/attribution_events.h>
#include <framework/services/navigation.h>
#include <framework/services/sound_manager.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>

#include <utility>

namespace battle {

namespace {

// Fills each member left empty and keeps the ones given, so callers can invoke any of these
// without a test; calling an empty std::function would throw. With the defaults alone a battle
// still cycles: the gameplay page starts the fight at once, and the result page reloads the scene
// whether its flag is true or false.
BattleScreens withDefaults(BattleScreens screens) {
    if (!screens.showGameplayPage)
        screens.showGameplayPage = startGameplayFight;
    if (!screens.showResultPage)
        screens.showResultPage = [](bool) { reloadBattleScene(); };
    if (!screens.updateGameplayCurrency)
        screens.updateGameplayCurrency = [](double) {};
    if (!screens.updatePurchasePageCurrency)
        screens.updatePurchasePageCurrency = [](double) {};
    if (!screens.sendMilestoneEvent)
        screens.sendMilestoneEvent = [](int32_t levelNo) {
            // The service is looked up at each call and not when the default is made, so one that
            // appears later is found. With none, the event is dropped.
            if (framework::AttributionEvents* events = framework::AttributionEvents::Instance.get())
                events->SendMilestoneEvent(levelNo);
        };
    if (!screens.stopGameplayMusic)
        screens.stopGameplayMusic = [] {
            if (framework::SoundManager* sound = framework::SoundManager::Instance.get())
                sound->StopBG(sound->gameplayBG, 1);
        };
    return screens;
}

BattleScreens& registered() {
    // Built on first use with every default, so current() works before anything has been
    // registered.
    static BattleScreens screens = withDefaults({});
    return screens;
}

} // namespace

void BattleScreens::set(BattleScreens screens) {
    // The whole set is replaced, not merged. A member left empty goes back to its default, even if
    // an earlier call had registered one.
    registered() = withDefaults(std::move(screens));
}

// The reference is to the one shared set, so a later set() changes what its holder sees.
const BattleScreens& BattleScreens::current() {
    return registered();
}

void startGameplayFight() {
    // The flags change before the controllers are called, so code reached from DoStartFight
    // already finds a fight under way.
    TavikGlobalData::isBattleOver = false;
    TavikGlobalData::isInFight = true;
    TavikController* hub = TavikController::get();
    if (!hub) {
        tp::logError("battle: no battle hub to start the fight");
        return;
    }
    // The two controllers are tested separately: without a level controller the error is logged
    // and the players' colliders are still enabled.
    if (TavikLevelController* level = hub->levelController.get())
        level->DoStartFight();
    else
        tp::logError("battle: the hub has no level controller");
    if (TavikPlayerController* players = hub->playerController.get())
        players->EnableAllMainPlayersCollider();
    else
        tp::logError("battle: the hub has no player controller");
}

void reloadBattleScene() {
    if (framework::Navigation* navigation = framework::Navigation::Instance.get()) {
        // Navigation has the first say, and the return keeps the scene from being loaded twice.
        // The engine is asked directly only when there is no Navigation; with neither, nothing
        // happens.
        navigation->LoadScene(0, true);
        return;
    }
    if (tp::Engine* engine = tp::Engine::currentOrNull())
        engine->loadScene(0);
}

} // namespace battle
