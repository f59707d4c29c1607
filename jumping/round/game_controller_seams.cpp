// The hub's steps that belong to the progress store, the revive and game-over screens, the
// level modes and the shops. Until those are built each does the least the round needs: the
// round inputs load, a death ends the round, and Play starts a new one by reloading.

#include <jumping/round/game_controller.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/prefs/preference_store.h>

namespace jumping {

void gameController::caculatePlayDays() {}

void gameController::loadHeighestScore() {
    auto& prefs = engine().prefs();
    heighestScore = prefs.getInt("QHeighestScore", 0);
    averageScore = prefs.getInt("QaverageScore", 0);
    averageCakeHeight = prefs.getFloat("QaverageCakeHeight", 0);
    highestCakeHeight = prefs.getFloat("QcurrentCakeHeight", 0);
    loadSelection();
}

void gameController::judgeUnlock() {}

void gameController::refreshGameStatusUI() {}

void gameController::saveHeighestScore() {}

void gameController::openDailyReward() {}

void gameController::initBearAccessary() {}

void gameController::clickPlayBtn() {
    if (isGameOver)
        startAgain();
    else
        startPlayGame();
}

void gameController::moveDeadCamera() {
    setActive(startUI, true);
}

void gameController::startAgain() {
    setActive(HighestScoreLine, false);
    setActive(AverageScoreLine, false);
    engine().loadScene(engine().activeScene().name);
    engine().setTimeScale(1);
}

void gameController::showCheeringEffectFinishLevel() {}

void gameController::quitGame() {
    tp::logError("gameController: quitting waits for the platform's application service");
}

} // namespace jumping
