// The hub in the level modes: building a level's environment and table, the retry, the level
// line, the finish with its camera move, and the stored finished flags.

#include <jumping/levels/jump_level_controller.h>
#include <jumping/round/bear_player_controller.h>
#include <jumping/round/game_controller.h>
#include <jumping/round/landing_rules.h>
#include <platform/animation/animator.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/physics/rigidbody.h>
#include <platform/prefs/preference_store.h>
#include <platform/tween/tweens.h>

#include <map>

namespace jumping {

namespace {

constexpr tp::Vec3 kLevelCameraPosition{0, 0, -3.67f};
// Keeps a copy made only to be measured far away from the stacks in play.
constexpr tp::Vec3 kMeasuringPlace{9999, 9999, 9999};

// A reference whose object is already gone gives null and is skipped; the list ends up empty
// either way.
void destroyAll(tp::Engine& engine, std::vector<ObjectRef>& objects) {
    for (const ObjectRef& o : objects)
        if (tp::GameObject* live = o.get())
            engine.destroy(live);
    objects.clear();
}

} // namespace

LevelChooserHooks* gameController::levelChooser() const {
    tp::GameObject* canvas = UICanvas.get();
    if (!canvas)
        return nullptr;
    // The chooser is found by its interface, so the canvas may carry any component that implements
    // it. The cast result is tested first, which keeps isAlive from being called on an empty
    // entry.
    for (const auto& c : canvas->components())
        if (auto* chooser = dynamic_cast<LevelChooserHooks*>(c.get()); chooser && c->isAlive())
            return chooser;
    return nullptr;
}

// Modes 1 to 3 replace the scenery and the table first, and only then run the same reset a retry
// uses. In another mode the scenery and table stay as they are, and only the reset and the menu
// changes run.
void gameController::changeToLevelScene() {
    const auto mode = static_cast<int32_t>(currGameModeData.currentGameMode);
    if (mode >= 1 && mode <= 3) {
        // Themes are stored from 0 while modes count from 1, so mode 3 uses entry 2.
        const auto entry = static_cast<size_t>(mode - 1);
        const BackGroundThemes* theme =
            entry < levelBackGroundTheme.size() ? &levelBackGroundTheme[entry] : nullptr;
        if (!theme)
            tp::logError(tp::describeOwner(this) + ": no levelBackGroundTheme entry " +
                         std::to_string(entry));
        // The old environment goes even when no theme was found; the reference is then left null.
        if (tp::GameObject* env = currentEnvironment.get())
            engine().destroy(env);
        currentEnvironment = theme ? instantiateAtOwnPose(theme->baseEnviromentPrefab) : nullptr;

        tp::GameObject* holder = levelCoontroller.get();
        auto* levels = holder ? holder->getComponent<jumpLevelController>() : nullptr;
        const std::vector<LevelRow>* table =
            levels ? levels->table(mode, currGameModeData.currentGameLevel) : nullptr;
        if (!table)
            tp::logError(tp::describeOwner(this) + ": no level table for mode " +
                         std::to_string(mode) + " level " +
                         std::to_string(currGameModeData.currentGameLevel));
        // A missing table becomes an empty level, so the interval is 0 and no line is raised.
        currentGameLevel = table ? *table : std::vector<LevelRow>{};

        if (tp::GameObject* bg = currentBackground.get())
            engine().destroy(bg);
        currentBackground = theme ? instantiateAtOwnPose(theme->baseGameBackground) : nullptr;
        levelRowIndex = 0;
        stackInterval = currentGameLevel.empty() ? 0 : currentGameLevel[0][0];
    }
    // Must follow the table change, because it reads the first row for stackInterval, as
    // creatLevelLine then reads every row for the height.
    failCurrLevelScene();
    creatLevelLine();
    hideAllMainMenuUI();
    showReady();
    isGameLevelFinished = false;
    isGamePaused = false;
    isGameLevelCreatFinished = false;
}

// Rewinds the level without touching its table or scenery, so a retry plays the same rows again
// from row 0.
void gameController::failCurrLevelScene() {
    destroyAll(engine(), LevelStacks);
    destroyAll(engine(), movingStacks);
    if (tp::GameObject* bear = currentBear.get()) {
        // Leaves the body free to move along y only.
        if (auto* rb = bear->getComponent<tp::Rigidbody>())
            rb->constraints = tp::kFreezePositionXZAndRotation;
        if (auto* player = bear->getComponent<playerController>()) {
            bear->transform().setPosition(player->oriJumpPos);
            bear->transform().setRotation(tp::Quat{1, 0, 0, 0});
            if (auto* animator = bear->getComponentInChildren<tp::Animator>())
                animator->play("idle");
            player->resetJump();
        }
    }
    changeBearFace(BearFace::PRESET);
    // A finished level's text would otherwise stay over the next level played.
    setActive(levelFinishedText, false);
    isGameLevelCreatFinished = false;
    isGameLevelFinished = false;
    levelRowIndex = 0;
    bearLevelFinishedStacks = 0;
    // Column 0 of the first row is the interval. The empty test keeps row 0 from being read in a
    // level without rows.
    stackInterval = currentGameLevel.empty() ? 0 : currentGameLevel[0][0];
    if (tp::GameObject* cam = mainCamera.get()) {
        // A finish move still running would go on pulling the camera away from the position set on
        // the next line.
        tp::tween::killTweensOf(*cam);
        cam->transform().setPosition(kLevelCameraPosition);
    }
    isGameOver = false;
}

void gameController::creatLevelLine() {
    const auto mode = static_cast<size_t>(currGameModeData.currentGameMode);
    if (mode < 1 || mode > levelFoodTypePrefab.size())
        return;
    const foodStruct& set = levelFoodTypePrefab[mode - 1];
    std::map<std::string, float> heights; // each template measured once
    float sum = 0;
    for (const LevelRow& row : currentGameLevel) {
        // Column 2 picks the food; a negative value falls back to entry 0.
        const auto food = row[2] > 0 ? static_cast<size_t>(row[2]) : 0;
        if (food >= set.foodPrefab.size()) {
            tp::logError(tp::describeOwner(this) + ": no level food " + std::to_string(food));
            // A skipped row adds no height, so the line stands lower by that row.
            continue;
        }
        const tp::TemplateRef& ref = set.foodPrefab[food];
        // The key is the template's name, so two templates of one name share the first measured
        // height.
        auto it = heights.find(ref.name);
        if (it == heights.end()) {
            // A template that yields no copy is remembered with height 0 and is not tried again on
            // later rows.
            float height = 0;
            if (tp::GameObject* copy = instantiateAtOwnPose(ref)) {
                copy->transform().setPosition(kMeasuringPlace);
                height = stackHeightOf(*copy);
                engine().destroy(copy);
            }
            it = heights.emplace(ref.name, height).first;
        }
        sum += it->second;
    }
    // With nothing measured the line keeps its present state and place.
    if (sum > 0)
        if (tp::GameObject* line = LevelLine.get()) {
            line->setActive(true);
            line->transform().setPosition({0, sum - 0.653f, 0});
        }
}

void gameController::showCheeringEffectFinishLevel() {
    if (tp::GameObject* bear = currentBear.get())
        if (auto* animator = bear->getComponentInChildren<tp::Animator>())
            animator->setTrigger("cheer");
    changeBearFace(BearFace::CHEERING);
    setActive(LevelLine, false);
    playEffect(currentCheeringSound(), 3);
    setActive(levelFinishedText, true);
    FinishLevelCameraMove();
    const auto mode = currGameModeData.currentGameMode;
    std::vector<bool>* flags = mode == GameMode::SPACE_LEVEL_MODE     ? &isSpaceLevelFinished
                               : mode == GameMode::HIGH_LEVEL_MODE    ? &isHighLevelFinished
                               : mode == GameMode::PERFECT_LEVEL_MODE ? &isPerfectLevelFinished
                                                                      : nullptr;
    // Levels count from 1 and flags from 0, so level 4 is flag 3. Only the first finish raises
    // levelFinishedNum; playing the level again finds the flag set and leaves the count alone.
    const int32_t level = currGameModeData.currentGameLevel;
    if (flags && level >= 1 && level <= static_cast<int32_t>(flags->size()) &&
        !(*flags)[static_cast<size_t>(level - 1)]) {
        (*flags)[static_cast<size_t>(level - 1)] = true;
        levelFinishedNum += 1;
    }
    saveLevelStatus();
}

void gameController::FinishLevelCameraMove() {
    tp::GameObject* cam = mainCamera.get();
    if (!cam)
        return;
    // The move outlasts this call and the hub may be destroyed meanwhile. The handle then gives
    // null, where a captured this would dangle.
    tp::Handle<gameController> self(this);
    tp::tween::moveZ(cam->transform(), -2.44f, 4).setEase(tp::Ease::InSine).onComplete([self] {
        if (gameController* hub = self.get())
            hub->LevelFinishedShowAds();
    });
}

// Runs when the camera move completes and goes straight on to the level menu.
void gameController::LevelFinishedShowAds() {
    showLevelMenu();
}

void gameController::showLevelMenu() {
    engine().setTimeScale(1);
    isGameLevelCreatFinished = true;
    // The chooser is refreshed only when the menu goes from hidden to shown; a menu already up is
    // left as it is.
    if (!isShown(levelChooseUI)) {
        setActive(levelChooseUI, true);
        if (LevelChooserHooks* chooser = levelChooser())
            chooser->refreshLevelUI();
    }
    setActive(levelSceneUI, false);
}

void gameController::saveLevelStatus() {
    auto& prefs = engine().prefs();
    // Key numbers follow the vector, from 0, so QisSpaceLevelFinished0 holds level 1.
    // loadHeighestScore reads the same keys, and both sides must keep the same prefixes.
    auto store = [&prefs](const char* prefix, const std::vector<bool>& flags) {
        for (size_t i = 0; i < flags.size(); ++i)
            prefs.setInt(prefix + std::to_string(i), flags[i] ? 1 : 0);
    };
    store("QisSpaceLevelFinished", isSpaceLevelFinished);
    store("QisHighLevelFinished", isHighLevelFinished);
    store("QisPerfectLevelFinished", isPerfectLevelFinished);
    prefs.setInt("QlevelFinishedNum", levelFinishedNum);
}

// Starts play on the level as it stands; unlike changeToLevelScene it rebuilds and resets nothing
// itself.
void gameController::startPlayLevelGame() {
    hideAllMainMenuUI();
    showReady();
}

} // namespace jumping
