// The level flow: the first-run wipe and keys, the fight's start, the win or lose check, unlocks.
#include <battle/play/battle_screens.h>
#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_game_controller.h>
#include <battle/play/tavik_global_data.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/play/tavik_level_view.h>
#include <battle/play/tavik_player_controller.h>
#include <battle/play/tavik_player_view.h>
#include <framework/services/store_manager.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/particles/particle_system.h>
#include <platform/prefs/preference_store.h>

#include <limits>

namespace battle {

namespace {

// Takes a level from its build through the fight to the saved unlock. Enabling fills the price
// charts and builds the level once; DoStartFight later refreshes both armies' target lists and
// raises startFight. CheckForGameOver reads the army lists and, once one is empty, starts the
// delayed WaitAndLevelFinish, which stores the result and calls LevelFinished; a win goes on to
// UnlockNewLevel. Progress lives in two preferences: LEVEL_KEY, an index into levels, and
// LEVEL_NO_KEY, a count that keeps growing after the index wraps.
constexpr int32_t kTutorialDone = 6;
// The index that follows the last level, so a wrapped run does not go through indices 0 to 4
// again.
constexpr int32_t kWrapLevelIndex = 5;
// Seconds from the deciding check to LevelFinished; a win's wait begins as its particle starts.
constexpr float kWinDelay = 2.5f;
constexpr float kLossDelay = 1.5f;

// The kinds whose shop cards exist from the first run.
constexpr const char* kStarterUnits[] = {"archar", "sword"};

// Null handles and units without a playerView are skipped, so an army may hold gaps.
void rebuildTargets(const UnitList& army) {
    const UnitList units = army; // a rebuild must not see the list change under it
    for (const auto& unit : units) {
        TavikCommonView* view = unit.get();
        if (!view)
            continue;
        if (TavikPlayerView* targets = view->playerView.get())
            targets->UpdateOpponentList();
    }
}

} // namespace

void Level::describe(tp::TypeDecl<Level>& d) {
    d.field("level", &Level::level).field("levleImage", &Level::levleImage);
}

void TavikLevelController::describe(tp::TypeDecl<TavikLevelController>& d) {
    d.field("baseDamageChart", &TavikLevelController::baseDamageChart)
        .field("unitBasePriceChart", &TavikLevelController::unitBasePriceChart)
        .field("unitPriceDeltaChart", &TavikLevelController::unitPriceDeltaChart)
        .field("currentLevel", &TavikLevelController::currentLevel)
        .field("isSuccess", &TavikLevelController::isSuccess)
        .field("levels", &TavikLevelController::levels)
        .field("readyToPlay", &TavikLevelController::readyToPlay)
        .field("debugLevel", &TavikLevelController::debugLevel)
        .field("currentLevelView", &TavikLevelController::currentLevelView)
        .field("startFight", &TavikLevelController::startFight)
        .field("currentLevelCoinCounter", &TavikLevelController::currentLevelCoinCounter)
        .field("lastLevelIndexWas", &TavikLevelController::lastLevelIndexWas)
        .field("gamePlayTime", &TavikLevelController::gamePlayTime)
        .field("EnvPerfabs", &TavikLevelController::EnvPerfabs)
        .field("playerGridHolder", &TavikLevelController::playerGridHolder)
        .field("winParticle", &TavikLevelController::winParticle)
        .method("DoStartFight", &TavikLevelController::DoStartFight)
        .method("CheckForGameOver", &TavikLevelController::CheckForGameOver)
        .method("LevelFinished", &TavikLevelController::LevelFinished)
        .method("UnlockNewLevel", &TavikLevelController::UnlockNewLevel)
        .method("SetCurrentLevel", &TavikLevelController::SetCurrentLevel);
}

void TavikLevelController::awake() {
    tp::PreferenceStore& prefs = engine().prefs();
    // Both conditions must hold. A player who quit at step 3 starts the next run with the counter
    // at 0 and loses all preferences; once the counter has been raised, a scene load in the same
    // run leaves them alone.
    if (prefs.getInt(LEVEL_TUTORIAL_KEY, 0) != kTutorialDone && tutorialCounter == 0)
        prefs.deleteAll();
    // Refills the keys after a wipe: the index starts at 0, the level number at 1. An existing
    // LEVEL_KEY leaves all three untouched.
    if (!prefs.hasKey(LEVEL_KEY)) {
        prefs.setInt(LEVEL_KEY, 0);
        prefs.setInt(LEVEL_NO_KEY, 1);
        prefs.setInt(LEVEL_TUTORIAL_KEY, 1);
    }
}

void TavikLevelController::onEnable() {
    if (built_)
        return;
    // Enabling the component again must not build a second level, so the flag outlives a disable.
    built_ = true;
    for (const char* kind : kStarterUnits)
        if (!framework::StoreManager::IsPurchased(kind))
            framework::StoreManager::GiveProduct(kind, 1);
    // The price charts are in place before the build; baseDamageChart is filled only in start, so
    // the build must not rely on it.
    unitBasePriceChart = unitBasePriceValues();
    unitPriceDeltaChart = unitPriceDeltaValues();
    InstantiateLevel();
}

void TavikLevelController::start() {
    baseDamageChart = baseDamageValues();
}

void TavikLevelController::update() {
    if (TavikGlobalData::isInFight)
        gamePlayTime += tp::Time::deltaTime();
}

// A debugLevel of -1 means no override. Every other value replaces the stored index, 0 included,
// which forces the first level.
int32_t TavikLevelController::GetCurrentLevelIndex() const {
    if (debugLevel != -1)
        return debugLevel;
    return engine().prefs().getInt(LEVEL_KEY, 0);
}

int32_t TavikLevelController::GetCurrentLevelNo() const {
    return engine().prefs().getInt(LEVEL_NO_KEY, 0);
}

void TavikLevelController::DoStartFight() {
    if (TavikPlayerController* players = TavikController::players()) {
        rebuildTargets(players->OpponentArmy());
        rebuildTargets(players->PlayerArmy());
    } else {
        tp::logError(tp::describeOwner(this) + ": no player controller to start the fight");
    }
    if (TavikLevelView* view = currentLevelView.get()) {
        if (tp::GameObject* grid = view->playerGridHolder.get())
            grid->setActive(false);
    }
    // Raised last, so code that waits for it finds the targets rebuilt and the grid hidden.
    startFight = true;
}

void TavikLevelController::CheckForGameOver() {
    // Calls that come in during the delay end here, so this method starts a single finish per
    // battle.
    if (TavikGlobalData::isBattleOver)
        return;
    TavikPlayerController* players = TavikController::players();
    if (!players) {
        tp::logError(tp::describeOwner(this) + ": no player controller to check the fight");
        return;
    }
    // List size decides, not the units' state, so a dead unit must leave its army before this
    // check. Opponents are tested first: if the last two units fall together and both lists are
    // empty, the player wins.
    if (!players->OpponentArmy().empty()) {
        if (!players->PlayerArmy().empty())
            return;
        TavikGlobalData::isBattleOver = true;
        startSequence(WaitAndLevelFinish(false, kLossDelay));
        return;
    }
    TavikGlobalData::isBattleOver = true;
    if (TavikLevelView* view = currentLevelView.get())
        if (tp::ParticleSystem* particle = view->winParticle.get())
            particle->play();
    startSequence(WaitAndLevelFinish(true, kWinDelay));
}

tp::Sequence TavikLevelController::WaitAndLevelFinish(bool success, float seconds) {
    // The arguments are taken by value and so survive the suspension; isSuccess keeps its earlier
    // value until the wait ends.
    co_await tp::WaitSeconds{seconds};
    isSuccess = success;
    LevelFinished();
}

void TavikLevelController::LevelFinished() {
    // Holds the level number, not the index, and is read before the unlock raises it: winning
    // number 7 leaves 7 here while the preference becomes 8.
    lastLevelIndexWas = GetCurrentLevelNo();
    if (TavikGameController* game = TavikController::game())
        game->DoGameOver();
    else
        tp::logError(tp::describeOwner(this) + ": no game controller to finish the level");
    // A loss changes neither key, so the same level comes up again.
    if (isSuccess)
        UnlockNewLevel();
}

void TavikLevelController::UnlockNewLevel() {
    tp::PreferenceStore& prefs = engine().prefs();
    const int32_t index = GetCurrentLevelIndex();
    const int32_t last = static_cast<int32_t>(levels.size()) - 1;
    // With ten levels, index 3 is followed by 4 and index 9 by 5.
    prefs.setInt(LEVEL_KEY, index < last ? index + 1 : kWrapLevelIndex);
    const int32_t levelNo = GetCurrentLevelNo();
    // Signed overflow is undefined, so the number stays at the int32 maximum once it gets there.
    const int32_t next = levelNo < std::numeric_limits<int32_t>::max() ? levelNo + 1 : levelNo;
    prefs.setInt(LEVEL_NO_KEY, next);
    BattleScreens::current().sendMilestoneEvent(next);
}

// Gives callers the same delayed finish with their own outcome and delay; it neither reads nor
// sets isBattleOver.
void TavikLevelController::OnLevelFinish(bool success, float seconds) {
    startSequence(WaitAndLevelFinish(success, seconds));
}

// Changes the stored index only. The level number stays, and a debugLevel other than -1 still
// takes precedence when the index is read.
void TavikLevelController::SetCurrentLevel() {
    engine().prefs().setInt(LEVEL_KEY, currentLevel);
}

void TavikLevelController::addLevelCoins(int32_t coins) {
    // Adding in 64 bits keeps the sum exact before it is clamped: 2147483640 plus 100 is stored as
    // 2147483647. A negative amount is held at the int32 minimum in the same way.
    const int64_t sum = static_cast<int64_t>(currentLevelCoinCounter) + coins;
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    currentLevelCoinCounter = static_cast<int32_t>(sum > kMax ? kMax : (sum < kMin ? kMin : sum));
}

const std::vector<int32_t>& TavikLevelController::baseDamageValues() {
    static const std::vector<int32_t> values{1,   1,   16,  24,  18,  36,   31,   80,   72,   69,
                                             156, 301, 490, 512, 590, 1500, 2000, 2500, 4500, 4500};
    return values;
}

const std::vector<int32_t>& TavikLevelController::unitBasePriceValues() {
    // Read by level number: 0 to 4 give 160, 7 gives 2560, and 20, the last priced number, gives
    // 207000.
    static const std::vector<int32_t> values{
        160,  160,   160,   160,   160,    810,    810,    2560,   2560,   2560,   6250,  6250,
        6250, 40000, 65000, 85000, 100000, 117000, 147000, 177000, 207000, 247000, 287000};
    return values;
}

const std::vector<int32_t>& TavikLevelController::unitPriceDeltaValues() {
    // Must keep an entry at index 20, the highest one the lookup asks for; a shorter chart would
    // repeat its last value from there on.
    static const std::vector<int32_t> values{128,   128,   128,   128,   128,   648,   648,   2048,
                                             2048,  2048,  5000,  5000,  5000,  10000, 10000, 10000,
                                             20000, 20000, 20000, 20000, 30000, 30000};
    return values;
}

} // namespace battle
