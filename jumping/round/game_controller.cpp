// The hub: start-up, the environment, bear and faces, the round start, cheering, the quit menu
// and the stack spawner.
#include <jumping/round/game_controller.h>
#include <jumping/round/landing_rules.h>
#include <jumping/round/stack_controller.h>
#include <platform/animation/animator.h>
#include <platform/audio/audio_source.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/maths/random.h>
#include <platform/prefs/preference_store.h>
#include <platform/render/mesh_renderer.h>
#include <platform/services/application_quit.h>
#include <platform/tween/tweens.h>
#include <platform/ui/graphic.h>

#include <algorithm>
#include <cmath>

namespace jumping {

namespace {

// Runs one round of the jumping game, from loading the stored selection and building the scene to
// spawning the stacks the tower is made of. start resets the round, then builds the environment
// and the bear; startPlayGame later sets gameStart, which lets the spawn timer run. From then on
// update feeds each frame's time to stepSpawnTimer, which calls creatNextStack when the interval
// is over. lastGameStack ties the spawns together: a new stack is placed on top of it and then
// takes its place. Objects are held through handles that are tested at each use, so a missing one
// skips its step.
constexpr const char* kFaceMeshPath = "body/Mesh/Face01";
constexpr int32_t kHighlightLayer = 9;

// The pointer is good only for immediate use: the handle is asked again each time, because the
// object may be destroyed between two calls.
tp::Transform* transformOf(const ObjectRef& object) {
    tp::GameObject* o = object.get();
    return o ? &o->transform() : nullptr;
}

} // namespace

gameController* gameController::find() {
    tp::Engine* engine = tp::Engine::currentOrNull();
    if (!engine)
        return nullptr;
    tp::GameObject* manager = engine->find("GameManager");
    return manager ? manager->getComponent<gameController>() : nullptr;
}

bool gameController::GetBool(const std::string& key) {
    return tp::Engine::current().prefs().getInt(key, 0) != 0;
}

void gameController::SetBool(const std::string& key, bool value) {
    tp::Engine::current().prefs().setInt(key, value ? 1 : 0);
}

HubServices* gameController::services() const {
    // dynamic_cast gives nullptr for a null pointer as well as for a component that does not
    // implement HubServices, so callers need just one test.
    return dynamic_cast<HubServices*>(adsController.get());
}

// The pointer goes into bearConstruct, so it must not be kept across anything that resizes that
// vector. The default bear's index 8888 is a marker, not a position, and is ruled out before the
// range check.
const gameController::bearStruct* gameController::currentCharacter() const {
    if (isDefaultBear() || lastPlayerBearIndex < 0 ||
        lastPlayerBearIndex >= static_cast<int32_t>(bearConstruct.size()))
        return nullptr;
    return &bearConstruct[static_cast<size_t>(lastPlayerBearIndex)];
}

const SoundList& gameController::currentJumpingSound() const {
    const bearStruct* c = currentCharacter();
    return c ? c->jumpingSound : jumpingSound;
}

const SoundList& gameController::currentCheeringSound() const {
    const bearStruct* c = currentCharacter();
    return c ? c->cheeringSound : cheeringSound;
}

const SoundList& gameController::currentFailedSound() const {
    const bearStruct* c = currentCharacter();
    return c ? c->failedSound : failedSound;
}

// The index is checked before the source is looked up, so a character with a short clip list costs
// a log line and a silent moment, not a read past the end.
void gameController::playEffect(const SoundList& clips, size_t index) const {
    if (index >= clips.size()) {
        tp::logError(tp::describeOwner(this) + ": no sound clip " + std::to_string(index));
        return;
    }
    tp::GameObject* source = effectAudioMg.get();
    auto* audio = source ? source->getComponent<tp::AudioSource>() : nullptr;
    if (!audio) {
        tp::logError(tp::describeOwner(this) + ": effectAudioMg has no AudioSource");
        return;
    }
    audio->playOneShot(clips[index]);
}

void gameController::playRandomEffect(const SoundList& clips) const {
    // An empty list is a quiet no-op here, unlike in playEffect; it also keeps the random index
    // from being asked for a pick out of zero clips.
    if (clips.empty())
        return;
    playEffect(clips, tp::processRandom().index(clips.size()));
}

void gameController::setActive(const ObjectRef& object, bool active) const {
    if (tp::GameObject* o = object.get())
        o->setActive(active);
}

void gameController::setText(const ObjectRef& object, const std::string& text) const {
    tp::GameObject* o = object.get();
    auto* label = o ? o->getComponent<tp::Text>() : nullptr;
    if (label)
        label->setText(text);
}

// A missing root and a missing child both end in nullptr and one log line. The setChild helpers
// build on this, but say nothing when the child exists and merely lacks the Text or Image
// component.
tp::GameObject* gameController::childOf(const ObjectRef& root, const std::string& path) const {
    tp::GameObject* r = root.get();
    tp::GameObject* child = r ? r->find(path) : nullptr;
    if (!child)
        tp::logError(tp::describeOwner(this) + ": no object \"" + path + "\" under " +
                     (r ? "\"" + r->name() + "\"" : std::string("a missing object")));
    return child;
}

void gameController::setChildActive(const ObjectRef& root, const std::string& path,
                                    bool active) const {
    if (tp::GameObject* child = childOf(root, path))
        child->setActive(active);
}

void gameController::setChildText(const ObjectRef& root, const std::string& path,
                                  const std::string& text) const {
    tp::GameObject* child = childOf(root, path);
    if (auto* label = child ? child->getComponent<tp::Text>() : nullptr)
        label->setText(text);
}

void gameController::setChildSprite(const ObjectRef& root, const std::string& path,
                                    const std::string& sprite) const {
    tp::GameObject* child = childOf(root, path);
    if (auto* image = child ? child->getComponent<tp::Image>() : nullptr)
        image->sprite = sprite;
}

bool gameController::isShown(const ObjectRef& object) const {
    tp::GameObject* o = object.get();
    return o && o->activeSelf();
}

tp::GameObject* gameController::instantiateAtOwnPose(const tp::TemplateRef& ref) {
    if (ref.empty())
        return nullptr;
    return engine().instantiate(ref);
}

// --- start-up

void gameController::awake() {
    readLeaderboardIds();
    auto& prefs = engine().prefs();
    // Without a stored count this is day 1. The field must be set before caculatePlayDays, and
    // start later compares it with the 30-day limit of the daily reward.
    playGameDays = prefs.hasKey("QplayGameDays") ? prefs.getInt("QplayGameDays", 1) : 1;
    caculatePlayDays();
}

void gameController::start() {
    perfectStatcs.clear();
    unlockedBearIndices.clear();
    unlockedThemeIndices.clear();
    movingStacks.clear();
    LevelStacks.clear();
    bearTryLists.clear();
    loadHeighestScore();
    currEndGameBonusTimes = 1;
    perfectJumpTimesOneRound = 0;
    normalJumpTimesOneRound = 0;
    setActive(ToturialFuncTextUI, !isFirstTourialFinished);
    setText(HeightestScoretxt, std::to_string(heighestScore));
    isGameOver = false;
    // The time scale belongs to the engine, not to this component, so a 0 left by the quit menu
    // would outlast the old round and freeze the new one.
    engine().setTimeScale(1);
    saveMeRecoryCount = 0;
    // A starting value only: getCameraRateAngle replaces it with the measured distance once the
    // opening camera move has finished.
    cameraHeightOffset = 0.436f;
    createBaseEnvironment();
    randomStartStackLvl();
    stackInterval = stackShowBaseInterval;
    stackNumOneRound = 0;
    perfectTimesMax = 1;
    stacksAtSpeedLevel = 0;
    currentScore = 0;
    isQuitMenuShown = false;
    isRevivedThisRound = false;
    isStatisticsShown = false;

    // The service object has to be found before creatBear, which asks it whether a try character
    // is playing; without it a running try would not be ended.
    adsController = keptServiceObject();
    if (HubServices* s = services())
        s->setGameController(*this);

    creatBear();
    // Needs the bear from creatBear, which also records the texture that PRESET puts back.
    changeBearFace(BearFace::PRESET);
    initBearAccessary();
    judgeUnlock();

    // The window opens on the first 30 play days while the stored flag is 0; a missing key reads
    // as 0 too.
    if (engine().prefs().getInt("TumboingFreshDayOpenReward", 0) == 0 && playGameDays <= 30)
        clickOpenDailyReward();

    if (HubServices* s = services()) {
        s->restartHubTimers();
        if (isFirstTourialFinished)
            s->loadAndRandomTryChars();
    }

    // A score bonus lasts one round: hideAllMainMenuUI shows the bonus icon from this field, so
    // clearing it here keeps the last round's bonus from showing again.
    currBonusStatus = bonusStruce{};
    if (isFirstTourialFinished)
        setActive(TourialUI, false);
    refreshGameStatusUI();
}

void gameController::loadSelection() {
    auto& prefs = engine().prefs();
    isRandomChar = prefs.getInt("QisRandomChar", 0) != 0;
    isRandomTheme = prefs.getInt("QisRandomTheme", 0) != 0;
    isFirstTourialFinished = prefs.getInt("QisFirstTourialFinished", 0) != 0;
    unlockCharacterNums = prefs.getInt("QunlockCharacterNums", 0);
    // With no unlocked character counted, the stored index is ignored and the default bear plays.
    lastPlayerBearIndex = unlockCharacterNums < 1
                              ? DEFAULT_BEAR_INDEX
                              : prefs.getInt("QlastPlayerBearIndex", DEFAULT_BEAR_INDEX);
    const int32_t bears = static_cast<int32_t>(bearConstruct.size());
    // 8888 lies outside the usual table range, so it is let through by name; any other index
    // outside bearConstruct falls back to it. With 20 records, 19 is kept and 20 becomes 8888.
    if (lastPlayerBearIndex != DEFAULT_BEAR_INDEX &&
        (lastPlayerBearIndex < 0 || lastPlayerBearIndex >= bears)) {
        tp::logError(tp::describeOwner(this) + ": stored character " +
                     std::to_string(lastPlayerBearIndex) +
                     " is not in bearConstruct; the default bear plays");
        lastPlayerBearIndex = DEFAULT_BEAR_INDEX;
    }
    lastPlayerSceneIndex = prefs.getInt("QlastPlayerSceneIndex", 0);
    const int32_t themes = static_cast<int32_t>(backGroundTheme.size());
    // The random-theme marker is a valid stored choice while random themes are on.
    const bool randomMarker = lastPlayerSceneIndex == RANDOM_THEME_INDEX && isRandomTheme;
    // The marker 6666 may stay only because createBaseEnvironment replaces it with a drawn theme
    // before normalFoodSet uses the index. With random themes off it would match no record, so it
    // becomes 0.
    if (!randomMarker && (lastPlayerSceneIndex < 0 || lastPlayerSceneIndex >= themes)) {
        tp::logError(tp::describeOwner(this) + ": stored theme " +
                     std::to_string(lastPlayerSceneIndex) +
                     " is not in backGroundTheme; theme 0 is used");
        lastPlayerSceneIndex = 0;
    }
    // Every character and theme is unlocked when the progress loads.
    unlockedBearIndices.clear();
    for (int32_t i = 0; i < bears; ++i) {
        bearConstruct[static_cast<size_t>(i)].characterUnlockInfor = true;
        unlockedBearIndices.push_back(i);
    }
    unlockedThemeIndices.clear();
    for (int32_t i = 0; i < themes; ++i) {
        // ThemesConstruct may be shorter than backGroundTheme. The flags are set only where a
        // record exists, while the index is listed either way and so can be drawn.
        if (static_cast<size_t>(i) < ThemesConstruct.size())
            ThemesConstruct[static_cast<size_t>(i)] = {true, true};
        unlockedThemeIndices.push_back(i);
    }
}

// --- environment, bear, faces

void gameController::createBaseEnvironment() {
    // currentThemeIndex keeps the choice as it stood before a random draw; the drawn theme goes to
    // lastPlayerSceneIndex.
    currentThemeIndex = lastPlayerSceneIndex;
    if (tp::GameObject* env = currentEnvironment.get())
        engine().destroy(env);
    // Cleared before the theme check, so that an unknown theme leaves an empty handle and not one
    // to the environment just destroyed.
    currentEnvironment = nullptr;
    int32_t theme = currentThemeIndex;
    if (isRandomTheme) {
        theme = unlockedThemeIndices.empty()
                    ? 0
                    : unlockedThemeIndices[tp::processRandom().index(unlockedThemeIndices.size())];
        // normalFoodSet picks the food by this index, so the draw must be written back or the
        // stacks would not match the scenery.
        lastPlayerSceneIndex = theme;
    }
    if (theme < 0 || theme >= static_cast<int32_t>(backGroundTheme.size())) {
        tp::logError(tp::describeOwner(this) + ": no theme " + std::to_string(theme));
        return;
    }
    const BackGroundThemes& chosen = backGroundTheme[static_cast<size_t>(theme)];
    currentEnvironment = instantiateAtOwnPose(chosen.baseEnviromentPrefab);
    if (tp::GameObject* bg = currentBackground.get())
        engine().destroy(bg);
    currentBackground = instantiateAtOwnPose(chosen.baseGameBackground);
    tp::GameObject* music = BgMusicMg.get();
    if (auto* source = music ? music->getComponent<tp::AudioSource>() : nullptr) {
        source->stop();
        source->setClip(chosen.bgMusic);
        source->play();
    }
}

// The player's average score sets the range the first speed level is drawn from: an average of 70
// gives 0 to 2, one of 120 gives 2 to 4. The final clamp brings the draw down to what the speed
// tables hold, so shorter tables are allowed.
void gameController::randomStartStackLvl() {
    auto& random = tp::processRandom();
    if (averageScore <= 40)
        stackSpeedLevel = 0;
    else if (averageScore <= 60)
        stackSpeedLevel = random.rangeInclusive(0, 1);
    else if (averageScore <= 80)
        stackSpeedLevel = random.rangeInclusive(0, 2);
    else if (averageScore <= 100)
        stackSpeedLevel = random.rangeInclusive(1, 3);
    else
        stackSpeedLevel = random.rangeInclusive(2, 4);
    clampSpeedLevel();
}

void gameController::creatBear() {
    if (tp::GameObject* bear = currentBear.get())
        engine().destroy(bear);
    currentBear = nullptr;
    HubServices* s = services();
    const bool tryPlaying = s && s->isRandomCharsPlaying() &&
                            s->beforeTryPlayBearIndex() != NO_TRY_BEAR_INDEX &&
                            s->currChoosenTryBearIndex() != NO_TRY_BEAR_INDEX;
    // Call this only when tryPlaying is true, since it uses s without a test and tryPlaying
    // already implies that s is not null. All three values are reset together so that the next
    // creatBear sees no try.
    auto endTry = [s] {
        s->setBeforeTryPlayBearIndex(NO_TRY_BEAR_INDEX);
        s->setCurrChoosenTryBearIndex(NO_TRY_BEAR_INDEX);
        s->setRandomCharsPlaying(false);
    };
    // "No try" reads the flags, not the indices: an opened and closed try profile leaves an
    // index set, and would stop the random draw for the rest of the run.
    const bool noTry = !s || (!s->isRandomCharsPlaying() && !s->isTryBearClick());
    tp::GameObject* model = nullptr;
    if (isRandomChar && !unlockedBearIndices.empty() && noTry) {
        const int32_t pick =
            unlockedBearIndices[tp::processRandom().index(unlockedBearIndices.size())];
        if (pick >= 0 && pick < static_cast<int32_t>(bearConstruct.size())) {
            // The drawn character becomes the selected one, because the sounds and the other
            // lookups go through lastPlayerBearIndex, not through the model.
            lastPlayerBearIndex = pick;
            model = instantiateAtOwnPose(bearConstruct[static_cast<size_t>(pick)].characterPrefab);
        }
    } else if (lastPlayerBearIndex == DEFAULT_BEAR_INDEX) {
        // A try started from the default bear ends here too, or it would never end.
        if (tryPlaying)
            endTry();
        model = instantiateAtOwnPose(defaultBearPrefab);
    } else {
        if (tryPlaying) {
            // The bear from before the try comes back. If it was the default bear, the index
            // becomes 8888, currentCharacter then gives nullptr, and the default prefab is used
            // without a log line.
            lastPlayerBearIndex = s->beforeTryPlayBearIndex();
            endTry();
        }
        const bearStruct* c = currentCharacter();
        if (!c && !isDefaultBear()) {
            tp::logError(tp::describeOwner(this) + ": no character " +
                         std::to_string(lastPlayerBearIndex) + "; the default bear plays");
            lastPlayerBearIndex = DEFAULT_BEAR_INDEX;
        }
        model = instantiateAtOwnPose(c ? c->characterPrefab : defaultBearPrefab);
    }
    currentBear = model;
    // The face's own texture, put back by PRESET; without a mesh renderer there is none.
    oriBearfaceTexture.clear();
    // This must be read while the model is fresh; after changeBearFace has laid a face on it, the
    // shown texture would no longer be the bear's own.
    if (tp::MeshRenderer* face = faceRenderer())
        oriBearfaceTexture = face->shownTextureName();
}

tp::MeshRenderer* gameController::faceRenderer() const {
    tp::GameObject* bear = currentBear.get();
    tp::GameObject* mesh = bear ? bear->find(kFaceMeshPath) : nullptr;
    return mesh ? mesh->getComponent<tp::MeshRenderer>() : nullptr;
}

void gameController::changeBearFace(BearFace face) {
    tp::GameObject* bear = currentBear.get();
    tp::GameObject* mesh = bear ? bear->find(kFaceMeshPath) : nullptr;
    if (!mesh) {
        tp::logError(tp::describeOwner(this) + ": the bear has no face mesh at " +
                     std::string(kFaceMeshPath));
        return;
    }
    if (auto* renderer = mesh->getComponent<tp::MeshRenderer>()) {
        // Face numbers start at 1 and the table at 0, so CHEERING (2) uses faceTexture[1]. PRESET
        // wraps round to a huge index here, which is why it is handled first.
        const auto index = static_cast<size_t>(face) - 1;
        if (face == BearFace::PRESET)
            renderer->setTexture(oriBearfaceTexture);
        else if (index < faceTexture.size())
            renderer->setTexture(faceTexture[index]);
    }
    // The face is recorded even when the table has no texture for it or the mesh has no renderer;
    // only a missing mesh returns earlier and keeps the old value.
    currBearfaceType = face;
}

// --- round start

void gameController::startPlayGame() {
    if (tp::Transform* cam = transformOf(mainCamera)) {
        // The camera move takes a second, and the hub may be destroyed in that time. The callback
        // therefore holds a handle and tests it instead of capturing this.
        tp::Handle<gameController> self(this);
        tp::tween::move(*cam, {0, 0, -3.67f}, 1).setEase(tp::Ease::InSine).onComplete([self] {
            if (gameController* hub = self.get())
                hub->getCameraRateAngle();
        });
    }
    hideAllMainMenuUI();
    // A first-time player gets no ready text here; getCameraRateAngle starts the tutorial when the
    // camera has arrived.
    if (isFirstTourialFinished)
        showReady();
    addPoints(playGameTimes, 1);
}

// Runs when the opening move has ended, because the slope and the height offset are measured from
// where the camera then stands. Measured earlier, the offset would make moveUpCamera follow the
// bear at the wrong height.
void gameController::getCameraRateAngle() {
    tp::Transform* cam = transformOf(mainCamera);
    if (!cam)
        return;
    if (tp::Transform* env = transformOf(baseEnvironment)) {
        const float dz = cam->position().z - env->position().z;
        // Equal depths would divide by zero, so the slope is 0 in that case.
        cameraSlope = dz != 0 ? (cam->position().y - env->position().y) / dz : 0;
    }
    if (tp::Transform* bear = transformOf(currentBear))
        cameraHeightOffset = cam->position().y - bear->position().y;
    if (currGameModeData.currentGameMode != GameMode::NORMAL_GAME_MODE)
        return;
    if (isFirstTourialFinished) {
        creatAverageLine();
        creatHighestLine();
    } else {
        startTourial(0);
    }
}

void gameController::hideAllMainMenuUI() {
    // This flag opens the spawn timer for both the normal and the level modes, so it is set before
    // the branch that leaves early for levels.
    gameStart = true;
    setActive(startUI, false);
    setActive(indicatorGroup, false);
    if (currGameModeData.currentGameMode != GameMode::NORMAL_GAME_MODE) {
        setActive(levelSceneUI, true);
        return;
    }
    setActive(scoreTxt, true);
    const std::string* sprite = nullptr;
    switch (currBonusStatus.type) {
    case BONUS_TYPE::ALL_STACK_SCORE:
        sprite = &doubleScoreSprite;
        break;
    case BONUS_TYPE::NORMAL_STACK_SCORE:
        sprite = &doubleNormalStackScoreSprite;
        break;
    case BONUS_TYPE::PERFECT_STACK_SCORE:
        sprite = &doublePerfectStackScoreSprite;
        break;
    default:
        return;
    }
    tp::GameObject* canvas = UICanvas.get();
    tp::GameObject* group = canvas ? canvas->find("BonusGrp") : nullptr;
    if (!group) {
        tp::logError(tp::describeOwner(this) + ": UICanvas has no BonusGrp");
        return;
    }
    group->setActive(true);
    tp::GameObject* icon = canvas->find("BonusGrp/icon");
    if (auto* image = icon ? icon->getComponent<tp::Image>() : nullptr)
        image->sprite = *sprite;
}

void gameController::showReady() {
    tp::GameObject* source = effectAudioMg.get();
    if (auto* audio = source ? source->getComponent<tp::AudioSource>() : nullptr)
        audio->playOneShot(readygoSound);
    setActive(readyText, true);
    // The next step is found by its name as a string, so renaming showGo or hideGo means changing
    // these strings too. The ready text shows for 0.9 seconds and the go text for 1.0, so the
    // screen is clear after 1.9.
    invoke("showGo", 0.9f);
}

void gameController::showGo() {
    setActive(readyText, false);
    setActive(goText, true);
    invoke("hideGo", kGoShownSeconds);
}

void gameController::hideGo() {
    setActive(goText, false);
}

void gameController::creatAverageLine() {
    // A height of 0 means there is no average to mark yet, and the line is left as it is.
    if (averageCakeHeight <= 0)
        return;
    if (tp::GameObject* line = AverageScoreLine.get()) {
        line->setActive(true);
        line->transform().setPosition({0, averageCakeHeight - 0.653f, 0});
    }
}

void gameController::creatHighestLine() {
    if (highestCakeHeight <= 0)
        return;
    for (const ObjectRef* marker : {&HighScoreFlag, &HighestScoreLine}) {
        if (tp::GameObject* o = marker->get()) {
            o->setActive(true);
            // Uses the same 0.653 offset as the average line, so the markers stay comparable:
            // heights of 5.653 and 7.653 put them at 5 and 7. Change both offsets together.
            o->transform().setPosition({0, highestCakeHeight - 0.653f, 0});
        }
    }
}

void gameController::moveUpCamera() {
    if (tp::Transform* bear = transformOf(currentBear)) {
        // Keeps the camera as far above the bear as getCameraRateAngle measured: with an offset of
        // 0.4 and the bear at 2.8, the camera goes to 3.2. The background moves to the same height
        // in the same time, so it stays behind the view.
        const float y = bear->position().y + cameraHeightOffset;
        if (tp::Transform* cam = transformOf(mainCamera))
            tp::tween::moveY(*cam, y, 0.3f);
        if (tp::Transform* bg = transformOf(currentBackground))
            tp::tween::moveY(*bg, y, 0.3f);
    }
    setText(scoreTxt, std::to_string(currentScore));
}

void gameController::highlightStacks() {
    for (const ObjectRef& o : perfectStatcs)
        if (tp::GameObject* stack = o.get())
            stack->setLayer(kHighlightLayer);
    invoke("stopHighlightStacks", 0.5f);
}

// Walks perfectStatcs as it is half a second later, so a stack must stay on that list until then
// to be reset. It sets layer 0, not a remembered layer.
void gameController::stopHighlightStacks() {
    for (const ObjectRef& o : perfectStatcs)
        if (tp::GameObject* stack = o.get())
            stack->setLayer(0);
}

// --- cheering

namespace {
void playBearState(const ObjectRef& bear, const char* state) {
    tp::GameObject* b = bear.get();
    if (auto* animator = b ? b->getComponentInChildren<tp::Animator>() : nullptr)
        animator->play(state);
}
} // namespace

// The cheering methods pick their clip by a fixed place in the list, 1 to 3, so a character needs
// at least four cheering clips for all of them to sound. This mildest one leaves the bear's pose
// and face alone.
void gameController::showCheeringEffectHigherAverage() {
    setActive(AverageScoreLine, false);
    playEffect(currentCheeringSound(), 1);
    setActive(aboveAverageText, true);
}

void gameController::showCheeringEffectHigherHighest() {
    setActive(HighScoreFlag, false);
    playEffect(currentCheeringSound(), 2);
    playBearState(currentBear, "cheering");
    setActive(newHighScoreText, true);
    changeBearFace(BearFace::CHEERING);
}

void gameController::showCheeringEffectNewHeight() {
    setActive(HighestScoreLine, false);
    playEffect(currentCheeringSound(), 2);
    playBearState(currentBear, "cheering");
    setActive(newHeightText, true);
    changeBearFace(BearFace::CHEERING);
}

void gameController::showCheeringEffectNewHeightAndScore() {
    setActive(HighScoreFlag, false);
    playEffect(currentCheeringSound(), 3);
    playBearState(currentBear, "cheering");
    setActive(newHighScoreText, true);
}

// --- quit menu

void gameController::showQuitMenu() {
    setActive(quitUI, true);
    // Closing the menu gives back the scale it found, so a paused level stays paused.
    timeScaleBeforeQuitMenu = engine().time().timeScale;
    engine().setTimeScale(0);
}

void gameController::HideQuitMenu() {
    setActive(quitUI, false);
    isQuitMenuShown = false;
    engine().setTimeScale(timeScaleBeforeQuitMenu);
}

// The front end ends the run after this frame, with the quit save.
void gameController::quitGame() {
    tp::ApplicationQuit::Quit();
}

// --- spawner

void gameController::update() {
    // A held key reports true on many frames, so the flag lets only the first of them open the
    // menu.
    if (engine().input().keyHeld("escape") && !isQuitMenuShown) {
        isQuitMenuShown = true;
        showQuitMenu();
    }
    stepSpawnTimer(engine().time().deltaTime);
}

int32_t gameController::lastUsableSpeedLevel() const {
    // A level is usable only if all three tables have an entry for it: sizes 8, 7 and 9 give 6 as
    // the last level.
    const size_t n = std::min({stackSpeed.size(), stackLevelUpNum.size(), stackintervalNum.size()});
    return static_cast<int32_t>(n) - 1;
}

void gameController::clampSpeedLevel() {
    // The inner max keeps the upper bound at 0 when a table is empty; std::clamp with an upper
    // bound of -1 would be undefined.
    stackSpeedLevel = std::clamp(stackSpeedLevel, 0, std::max(0, lastUsableSpeedLevel()));
}

void gameController::stepSpawnTimer(float frameTime) {
    if (currGameModeData.currentGameMode != GameMode::NORMAL_GAME_MODE) {
        if (isGameOver || !gameStart || isGameLevelCreatFinished)
            return;
        // The comparison is strict, and the frame that spawns adds no time. With an interval of 2
        // and frames of 0.5 the timer reaches 2.5 on the fifth frame, and the stack comes on the
        // sixth.
        if (stackInterval < stackTimer) {
            creatNextStack();
            stackTimer = 0;
            // Moves on only after creatNextStack has used the current row. The first column of the
            // next row is then the wait before that row's stack; after the last row, index and
            // interval go back to row 0 and the finished flag stops the spawner.
            levelRowIndex += 1;
            if (levelRowIndex < static_cast<int32_t>(currentGameLevel.size())) {
                stackInterval = currentGameLevel[static_cast<size_t>(levelRowIndex)][0];
            } else {
                isGameLevelCreatFinished = true;
                levelRowIndex = 0;
                if (!currentGameLevel.empty())
                    stackInterval = currentGameLevel[0][0];
            }
        } else {
            stackTimer += frameTime;
        }
        return;
    }
    // A non-zero revive count also holds the normal spawner, so no stack arrives while it lasts.
    if (isGameOver || !gameStart || saveMeRecoryCount != 0)
        return;
    if (!(stackInterval < stackTimer)) {
        stackTimer += frameTime;
        return;
    }
    creatNextStack();
    stackTimer = 0;
    stacksAtSpeedLevel += 1;
    if (!isFirstTourialFinished) {
        // The tutorial keeps a fixed two-second beat, outside the speed tables. creatNextStack may
        // decline a beat, and the timer then simply tries again two seconds later.
        stackInterval = 2;
        return;
    }
    if (lastUsableSpeedLevel() < 0) {
        tp::logError(tp::describeOwner(this) + ": the speed tables are empty");
        return;
    }
    clampSpeedLevel();
    // The count must exceed the table's number: with 5 in the table, the sixth stack raises the
    // level and starts the count again at 0.
    if (stacksAtSpeedLevel > stackLevelUpNum[static_cast<size_t>(stackSpeedLevel)]) {
        stacksAtSpeedLevel = 0;
        stackSpeedLevel += 1;
    }
    // The step up may have passed the last level, so the level is clamped again before it indexes
    // the interval table; at the top it just stays there.
    clampSpeedLevel();
    stackInterval = stackintervalNum[static_cast<size_t>(stackSpeedLevel)];
}

// foodTypePrefab runs parallel to backGroundTheme, one food set per theme, so both need the same
// order.
const gameController::foodStruct* gameController::normalFoodSet() const {
    if (lastPlayerSceneIndex < 0 ||
        lastPlayerSceneIndex >= static_cast<int32_t>(foodTypePrefab.size()))
        return nullptr;
    return &foodTypePrefab[static_cast<size_t>(lastPlayerSceneIndex)];
}

void gameController::placeNewStack(tp::GameObject& stack, const tp::GameObject& templ,
                                   bool mirror) const {
    // Side and depth come from the template's own position, the height from the tower. A template
    // at x 1.5 is mirrored to -1.5, and above a stack at y 2 with height 0.5 the new one goes to
    // 2.5. The first stack takes the template's own height.
    const tp::Vec3 own = templ.transform().localPosition();
    const float x = mirror ? -own.x : own.x;
    tp::GameObject* below = lastGameStack.get();
    const float y = below ? below->transform().position().y + stackHeightOf(*below) : own.y;
    stack.transform().setPosition({x, y, own.z});
}

void gameController::creatNextStack() {
    auto& random = tp::processRandom();
    // One draw decides both the side and the swing, so they always agree: 0.3 gives a mirrored
    // stack with direction false and a negative speed in normal play.
    const float side = random.value();
    const size_t firstSetSize = foodTypePrefab.empty() ? 0 : foodTypePrefab[0].foodPrefab.size();
    size_t food = firstSetSize > 0 ? random.index(firstSetSize) : 0;
    // Emptied first, so after a failed spawn gameStack is empty while lastGameStack still names
    // the top of the tower.
    gameStack = nullptr;

    const foodStruct* set = nullptr;
    bool mirror = side <= 0.5f;
    float speed = 0;
    bool direction = false;
    bool inLevel = false;
    const GameMode mode = currGameModeData.currentGameMode;

    if (mode == GameMode::NORMAL_GAME_MODE && isFirstTourialFinished) {
        const int32_t top = lastUsableSpeedLevel();
        if (top < 0) {
            tp::logError(tp::describeOwner(this) + ": the speed tables are empty");
            return;
        }
        int32_t d = std::min(stackSpeedLevel, top);
        // Above level 5, one stack in five is slowed to a level from 1 to 4. Only the local d
        // changes, so the climb in difficulty goes on; d above 5 also proves that levels 1 to 4
        // are in the table.
        if (d > 5 && random.value() < 0.2f)
            d = random.rangeInclusive(1, 4);
        // The spread of up to 1 either way is added before the sign, so it acts alike on both
        // sides: 40 becomes 39 to 41, or -39 to -41.
        speed = stackSpeed[static_cast<size_t>(d)] + random.range(-1.0f, 1.0f);
        set = normalFoodSet();
        direction = side > 0.5f;
        speed = direction ? speed : -speed;
    } else if (mode == GameMode::NORMAL_GAME_MODE) {
        // The tutorial has exactly two stacks, each tied to its own step and to a finished
        // countdown. Raising tutorialStackNum makes the same condition false on the next beat, so
        // neither stack comes twice.
        const bool first =
            !lastGameStack && tourialStep == 0 && tutorialStackNum == 0 && tourialInterval == 0;
        const bool second =
            lastGameStack && tourialStep == 1 && tutorialStackNum == 1 && tourialInterval == 0;
        if (!first && !second)
            return;
        tutorialStackNum = first ? 1 : 2;
        food = first ? 0 : 1;
        set = normalFoodSet();
        // Swung the other way round from play, a tutorial stack would stop on the far side of
        // the pivot, away from the bear, and the tutorial could never be finished.
        direction = side > 0.5f;
        speed = direction ? 30.0f : -30.0f;
    } else {
        if (levelRowIndex < 0 || levelRowIndex >= static_cast<int32_t>(currentGameLevel.size())) {
            tp::logError(tp::describeOwner(this) + ": no level row " +
                         std::to_string(levelRowIndex));
            return;
        }
        const LevelRow& row = currentGameLevel[static_cast<size_t>(levelRowIndex)];
        // Level rows name their speed directly and carry their own waits, so only stackSpeed
        // limits them, not the other two tables.
        const int32_t top = static_cast<int32_t>(stackSpeed.size()) - 1;
        const int32_t level = static_cast<int32_t>(row[1]);
        if (level < 0 || level > top) {
            tp::logError(tp::describeOwner(this) + ": no speed level " + std::to_string(level));
            return;
        }
        // Level modes count from 1 and their food sets from 0: SPACE_LEVEL_MODE (1) uses set 0.
        const auto setIndex = static_cast<size_t>(mode) - 1;
        set = setIndex < levelFoodTypePrefab.size() ? &levelFoodTypePrefab[setIndex] : nullptr;
        // Column 2 is the food and column 3 the side. A negative food becomes 0 before the cast,
        // which would otherwise turn it into a huge index.
        food = row[2] > 0 ? static_cast<size_t>(row[2]) : 0;
        mirror = row[3] != 0;
        direction = !mirror;
        speed = direction ? stackSpeed[static_cast<size_t>(level)]
                          : -stackSpeed[static_cast<size_t>(level)];
        inLevel = true;
    }

    if (!set || set->foodPrefab.empty()) {
        tp::logError(tp::describeOwner(this) + ": no food set for this stack");
        return;
    }
    // The normal draw used the size of the first set, and a level row may hold any number, so the
    // index is cut to the chosen set: 6 in a set of five gives 4. The emptiness check above must
    // come first, or size minus one would wrap.
    food = std::min(food, set->foodPrefab.size() - 1);
    const tp::TemplateRef& ref = set->foodPrefab[food];
    const tp::GameObject* templ = engine().findTemplate(ref.name);
    // Instantiated only when the template is found, so a non-null stack also guarantees templ for
    // placeNewStack.
    tp::GameObject* stack = templ ? instantiateAtOwnPose(ref) : nullptr;
    if (!stack) {
        tp::logError(tp::describeOwner(this) + ": no food template \"" + ref.name + "\"");
        return;
    }
    placeNewStack(*stack, *templ, mirror);
    if (auto* controller = stack->getComponent<stackController>()) {
        controller->currentStackSpeed = speed;
        controller->isCurrentStackDirection = direction;
        controller->isStackMoving = true;
        // Has to happen before lastGameStack is overwritten below, as the new stack is compared
        // with the one under it; in the other order it would be compared with itself.
        controller->lastCompareStack = lastGameStack;
    } else {
        tp::logError(tp::describeOwner(this) + ": food template \"" + ref.name +
                     "\" has no stackController");
    }
    if (inLevel)
        LevelStacks.emplace_back(stack);
    movingStacks.emplace_back(stack);
    gameStack = stack;
    lastGameStack = stack;
}

} // namespace jumping
