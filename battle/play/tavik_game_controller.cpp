// The battle's phases: the reset at scene start, play, the delayed game over, replay and revive.
#include <battle/play/battle_screens.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_game_controller.h>
#include <battle/play/tavik_global_data.h>
#include <battle/play/tavik_player_controller.h>
#include <framework/services/store_manager.h>
#include <platform/core/engine.h>
#include <platform/prefs/preference_store.h>
#include <platform/time/clock.h>
#include <platform/time/ticks.h>
#include <platform/ui/ui_event_system.h>

namespace battle {

// Moves the battle between its phases by writing the process-wide flags and calling the screen
// hooks. The reset runs at scene start, play raises the started flag, and game over lowers it and
// shows the result page from a sequence. Replay reloads the scene, which leads back to the reset.
void TavikGameController::describe(tp::TypeDecl<TavikGameController>& d) {
    d.method("DoReset", &TavikGameController::DoReset)
        .method("DoPlay", &TavikGameController::DoPlay)
        .method("DoGameOver", &TavikGameController::DoGameOver)
        .method("DoReplay", &TavikGameController::DoReplay)
        .method("DoRevive", &TavikGameController::DoRevive)
        .method("DoPause", &TavikGameController::DoPause)
        .method("SetLastAdvShowTime", &TavikGameController::SetLastAdvShowTime);
}

void TavikGameController::start() {
    DoReset();
    tp::UiEventSystem::multiTouchEnabled = false;
}

void TavikGameController::DoReset() {
    const double balance =
        framework::StoreManager::GetBalance(framework::StoreManager::DEFAULT_VIRTUAL_CURENCY);
    const BattleScreens& screens = BattleScreens::current();
    screens.updatePurchasePageCurrency(balance);
    screens.updateGameplayCurrency(balance);
    // The flags outlive a scene reload, so a replay would otherwise begin with the values of the
    // last battle. isRevivePending and flag15 are not touched here: DoRevive clears the first,
    // DoPlay and DoGameOver the second.
    TavikGlobalData::isInFight = false;
    TavikGlobalData::isBattleOver = false;
    TavikGlobalData::isRewardShown = false;
    TavikGlobalData::isPurchasePageOpened = false;
    TavikGlobalData::isGameStarted = false;
    TavikGlobalData::flag5 = false;
    TavikGlobalData::flag13 = false;
}

void TavikGameController::DoPlay() {
    // Comes before the started flag goes up and the gameplay page shows; without a player
    // controller the step is skipped.
    if (TavikPlayerController* players = TavikController::players())
        players->FinishPendingReturns();
    TavikGlobalData::isBattleOver = false;
    TavikGlobalData::flag15 = false;
    TavikGlobalData::isGameStarted = true;
    BattleScreens::current().showGameplayPage();
}

void TavikGameController::DoGameOver() {
    TavikGlobalData::isInFight = false;
    TavikGlobalData::isGameStarted = false;
    TavikGlobalData::flag5 = false;
    TavikGlobalData::flag15 = false;
    TavikGlobalData::isBattleOver = true;
    BattleScreens::current().stopGameplayMusic();
    // Started last, so the flags already say the battle is over when the result page appears.
    startSequence(IE_GameOver());
}

tp::Sequence TavikGameController::IE_GameOver() {
    BattleScreens::current().showResultPage(true);
    // The co_await makes this function a coroutine; the page is shown before the wait.
    co_await tp::NextFrame{};
}

void TavikGameController::DoReplay() {
    reloadBattleScene();
}

void TavikGameController::DoRevive() {
    TavikGlobalData::isRevivePending = false;
    tp::Time::setTimeScale(1);
}

void TavikGameController::SetLastAdvShowTime() {
    // Stored as local time, so whatever compares it has to use local time too.
    engine().prefs().setString("lastAdvShowTime", tp::encodeDate(tp::processClock().localNow()));
}

} // namespace battle
