// The hub's declaration: its records and state, defined across the game_controller files.
#pragma once

// The jumping game's hub on the scene object "GameManager": the shared state every jumping
// component reads and writes directly, the round start, the stack spawner and the camera.
//
// Who defines what: game_controller.cpp holds start-up, the spawner, the camera, the faces,
// cheering and the quit menu; game_controller_progress.cpp the stored progress, play days and
// daily reward; game_controller_round_end.cpp the offers, the revive and the game over;
// game_controller_levels.cpp the level modes; game_controller_accessories.cpp the worn slots
// and the calls into the shops; the tutorial operations (startTourial...) live with the bear
// and tutorial code (tutorial_hub.cpp).

#include <jumping/levels/level_tables.h>
#include <jumping/round/hub_services.h>
#include <jumping/round/level_chooser_hooks.h>
#include <jumping/round/worn_slots.h>
#include <platform/audio/sound_clip.h>
#include <platform/core/component.h>
#include <platform/core/fields.h>
#include <platform/core/game_object.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tp {
class MeshRenderer;

} // namespace tp

namespace jumping {

using SoundList = std::vector<tp::AssetRef<tp::SoundClip>>;
using ObjectRef = tp::Handle<tp::GameObject>;

class gameController final : public tp::Component {
public:
    enum class GameMode : int32_t {
        NORMAL_GAME_MODE = 0,
        SPACE_LEVEL_MODE = 1,
        HIGH_LEVEL_MODE = 2,
        PERFECT_LEVEL_MODE = 3,
    };
    enum class BearFace : int32_t {
        PRESET = 0,
        SMILE = 1,
        CHEERING = 2,
        CRY = 3,
        ANGRY = 4,
        COMEDY = 5
    };
    enum class BearGotWayType : int32_t {
        PLAY_TIMES = 0,
        HIGHEST_SCORE = 1,
        LEVEL_FINISHED = 2,
        PERFECT_JUMPS = 3,
        NORMAL_JUMPS = 4,
        PLAY_DAYS = 5,
        PLAY_AGAIN = 6,
        UNLOCKED_NUM = 7,
        TOTAL_SCORE = 8,
    };
    enum class BONUS_TYPE : int32_t {
        NO_BONUS = 0,
        ALL_STACK_SCORE = 1,
        NORMAL_STACK_SCORE = 2,
        PERFECT_STACK_SCORE = 3,
    };

    // Index values with a meaning of their own.
    static constexpr int32_t DEFAULT_BEAR_INDEX = 8888;
    static constexpr int32_t RANDOM_BEAR_INDEX = 9999;
    static constexpr int32_t RANDOM_THEME_INDEX = 6666;
    static constexpr int32_t NO_TRY_BEAR_INDEX = kNoTryBearIndex;

    struct bearStruct {
        BearGotWayType bearGotType = BearGotWayType::PLAY_TIMES;
        int32_t bearGotNeedsNum = 0;
        std::string characterPrefsKeyStr;
        bool characterUnlockInfor = false;
        tp::TemplateRef characterPrefab;
        std::string characterIcon; // sprite names
        std::string loseIcon;
        bool hasBeenUsed = false;
        int32_t unlockedThemeIndex = 0;
        std::string unlockedThemeIcon;
        SoundList jumpingSound;
        SoundList cheeringSound;
        SoundList failedSound;
        // Worn accessory item numbers from 1; 0 is none.
        int32_t headAccessaryHatIndex = 0;
        int32_t headAccessaryGlassesIndex = 0;
        int32_t headAccessaryMustacheIndex = 0;
        int32_t chestAccessaryBagIndex = 0;
        int32_t chestAccessaryScafIndex = 0;
        int32_t weaponAccessaryIndex = 0;
        int32_t SpecialScoreAdd = 0;
        float firstJumpAdd = 0;
        float secondJumpAdd = 0;
        float doubleScoreRateAdd = 0;
        int32_t stars = 0;

        static void describe(tp::TypeDecl<bearStruct>& d);
    };

    struct foodStruct {
        std::vector<tp::TemplateRef> foodPrefab;
        static void describe(tp::TypeDecl<foodStruct>& d);
    };

    struct GameModeLevel {
        GameMode currentGameMode = GameMode::NORMAL_GAME_MODE;
        int32_t currentGameLevel = 0; // from 1
        static void describe(tp::TypeDecl<GameModeLevel>& d);
    };

    struct BackGroundThemes {
        tp::TemplateRef baseGameBackground;
        tp::TemplateRef baseEnviromentPrefab;
        tp::AssetRef<tp::SoundClip> bgMusic;
        static void describe(tp::TypeDecl<BackGroundThemes>& d);
    };

    struct ThemesStruct {
        bool isUnlocked = false;
        bool isBeenUsed = false;
        static void describe(tp::TypeDecl<ThemesStruct>& d);
    };

    struct bearTryStruct {
        int32_t index = 0;
        bool isTried = false;
        static void describe(tp::TypeDecl<bearTryStruct>& d);
    };

    struct bonusStruce {
        BONUS_TYPE type = BONUS_TYPE::NO_BONUS;
        int32_t bonusAllScoreTimes = 1;
        int32_t bonusNormalScoreTimes = 1;
        int32_t bonusPerfectScoreTimes = 1;
        static void describe(tp::TypeDecl<bonusStruce>& d);
    };

    using LevelRow = jumping::LevelRow;

    // --- 1. scene objects and templates
    ObjectRef aroundPoint;
    ObjectRef mainCamera;
    ObjectRef levelCoontroller;
    ObjectRef baseEnvironment;
    ObjectRef currentBear;
    tp::TemplateRef defaultBearPrefab;
    ObjectRef currentBackground;
    ObjectRef UICanvas;
    ObjectRef gameShopControoler;
    ObjectRef accessaryController;
    ObjectRef BgMusicMg;
    ObjectRef effectAudioMg;

    // --- 2. interface objects and sprites
    ObjectRef gemsGetInforUI;
    ObjectRef diamondIndicator;
    ObjectRef heartIndicator;
    ObjectRef HeightestScoretxt;
    ObjectRef AverageScoreLine;
    ObjectRef HighestScoreLine;
    ObjectRef LevelLine;
    ObjectRef HighScoreFlag;
    ObjectRef TourialUI;
    ObjectRef ToturialFuncTextUI;
    ObjectRef readyText;
    ObjectRef goText;
    ObjectRef aboveAverageText;
    ObjectRef newHighScoreText;
    ObjectRef newHeightText;
    ObjectRef levelFinishedText;
    ObjectRef scoreTxt;
    ObjectRef AgainUI;
    ObjectRef gameOverStaticsUI;
    ObjectRef quitUI;
    ObjectRef startUI;
    ObjectRef indicatorGroup;
    ObjectRef levelChooseUI;
    ObjectRef levelSceneUI;
    ObjectRef dailyRewardUI;
    ObjectRef dailyRewardBtn;
    ObjectRef UIBg;
    ObjectRef bonusSurpriseInfroWindow;
    ObjectRef bonusEndSurpriseInfroWindow;
    std::string VideoNotAvilBtnSprite;
    std::string VideoIsAvilBtnSprite;
    std::string dailyRewardBiteBg;
    std::string dailyRewardNoBiteBg;
    std::string defaultBearLoseIcon;
    std::string defaultBearShopIcon;
    std::string doubleScoreSprite;
    std::string doubleNormalStackScoreSprite;
    std::string doublePerfectStackScoreSprite;
    std::vector<std::string> faceTexture; // faces 1..5
    std::string oriBearfaceTexture;

    // --- 3. sounds
    SoundList jumpingSound;
    SoundList cheeringSound;
    SoundList normalJumpSound;
    SoundList perfectJumpSound;
    SoundList failedSound;
    tp::AssetRef<tp::SoundClip> readygoSound;

    // --- 4. economy and prices
    int32_t currentGemNum = 0;
    int32_t maxHeartNum = 0;
    int32_t currentHeartNum = 0;
    int32_t levelHeartConsumeNum = 0;
    float maxHeartWaitInterval = 0;
    int32_t restoreAllHeartsGemsNum = 0;
    int32_t maxTryCharNum = 0;
    int32_t tryCharGemsPriceNum = 0;
    int32_t reviveCharGemsPriceNum = 0;
    int32_t surpriseScoreGemsPriceNum = 0;
    int32_t endGameSurpriseScoreGemsPriceNum = 0;
    float maxFreeGemsNextGetWaitInterval = 0;
    float endGameBonusTimesDiamond = 0;
    float endGameBonusTimesVideo = 0;
    float doubleScoreSurpriseRate = 0;
    float firstJumpBaseImpulse = 0;
    float secondJumpBaseImpulse = 0;

    // --- 5. spawner tuning
    std::vector<float> stackSpeed;        // degrees per second by speed level
    std::vector<int32_t> stackLevelUpNum; // stacks at each speed level before the next
    std::vector<float> stackintervalNum;  // seconds between spawns by speed level
    float stackShowBaseInterval = 2;
    float tourialInterval = 3;
    int32_t tourialStep = 0;
    int32_t tutorialStackNum = 0;

    // --- 6. round state
    bool gameStart = false;
    bool isGameOver = false;
    bool isGameLevelFinished = false;
    bool isGamePaused = false;
    bool isGameLevelCreatFinished = false;
    int32_t currentScore = 0;
    int32_t perfectScore = 0;
    int32_t perfectTimesMax = 1;
    float currentCakeHeight = 0;
    int32_t stackNumOneRound = 0;
    int32_t perfectJumpTimesOneRound = 0;
    int32_t normalJumpTimesOneRound = 0;
    int32_t bearLevelFinishedStacks = 0;
    ObjectRef gameStack;
    ObjectRef lastGameStack;
    std::vector<ObjectRef> perfectStatcs;
    std::vector<ObjectRef> movingStacks;
    std::vector<ObjectRef> LevelStacks;
    BearFace currBearfaceType = BearFace::PRESET;
    int32_t savemeTimeOutCount = 0;
    float MaxSaveMeTime = 6;
    int32_t saveMeRecoryCount = 0;
    float currEndGameBonusTimes = 1;
    bonusStruce currBonusStatus;
    GameModeLevel currGameModeData;
    // The stack whose touch killed the bear. One that had stopped by itself is in no moving
    // list, yet it stands where the revive puts the bear and the next stack goes.
    ObjectRef killerStack;

    // --- 7. progress and statistics
    float highestCakeHeight = 0;
    float averageCakeHeight = 0;
    float theAverayHeightAddTotal = 0;
    int32_t averageScore = 0;
    int32_t playGameTimes = 0;
    int32_t levelFinishedNum = 0;
    int32_t perfectJumpTimes = 0;
    int32_t normalJumpTimes = 0;
    int32_t playGameDays = 1;
    int32_t playAgainTimes = 0;
    int32_t unlockCharacterNums = 1;
    int32_t wholeScoles = 0;
    int32_t heighestScore = 0;
    int32_t theAverayScoreAddTimes = 0;
    int32_t theAverayScoreAddTotal = 0;
    bool isNotifyShop = false;
    bool isNotifyAccessaryShop = false;
    bool isFirstTourialFinished = false;
    bool isFirstOpenCharShop = false;
    bool isFirstOpenLevels = false;
    bool isfirstOpenAccessaryShop = false;
    bool isRandomChar = false;
    bool isRandomTheme = false;
    std::vector<bool> isSpaceLevelFinished;
    std::vector<bool> isHighLevelFinished;
    std::vector<bool> isPerfectLevelFinished;
    int32_t defaultBearHeadHatIndex = 0;
    int32_t defaultBearHeadGlassesIndex = 0;
    int32_t defaultBearHeadMustacheIndex = 0;
    int32_t defaultBearsChestBagIndex = 0;
    int32_t defaultBearsChestScafIndex = 0;
    int32_t defaultBearWeaponIndex = 0;

    // --- 8. selection
    int32_t lastPlayerBearIndex = DEFAULT_BEAR_INDEX;
    int32_t lastPlayerSceneIndex = 0;
    int32_t currentThemeIndex = 0;

    // --- 9. records and services
    std::vector<bearStruct> bearConstruct;
    std::vector<foodStruct> foodTypePrefab;
    std::vector<foodStruct> levelFoodTypePrefab;
    std::vector<BackGroundThemes> backGroundTheme;
    std::vector<BackGroundThemes> levelBackGroundTheme;
    std::vector<ThemesStruct> ThemesConstruct;
    std::vector<bearTryStruct> bearTryLists;
    std::vector<LevelRow> currentGameLevel;
    tp::Handle<tp::Component> adsController; // the kept service object; see services()
    std::string leaderboardBestScore;
    std::string leaderboardPlayTimes;
    std::string leaderboardLevelsFinished;
    std::string leaderboardNormalJumps;
    std::string leaderboardPerfectJumps;
    std::string leaderboardUnlockedCharacters;
    std::string leaderboardTotalScore;

    // The settings' table of the seven leaderboard identifiers, by board name.
    static constexpr const char* kLeaderboardsSetting = "games.jumping_leaderboards";

    static void describe(tp::TypeDecl<gameController>& d);

    // The hub on the scene object "GameManager", or nullptr.
    static gameController* find();

    // Preference ints as bools: any non-zero value is true, a missing key false.
    static bool GetBool(const std::string& key);
    static void SetBool(const std::string& key, bool value);

    void awake() override;
    void start() override;
    void update() override;

    // The kept service object when it is live and speaks HubServices, else nullptr.
    HubServices* services() const;
    bool isDefaultBear() const { return lastPlayerBearIndex == DEFAULT_BEAR_INDEX; }
    // The playing character's record, or nullptr for the default bear or a bad index.
    const bearStruct* currentCharacter() const;
    // The playing character's clips; the hub's own for the default bear.
    const SoundList& currentJumpingSound() const;
    const SoundList& currentCheeringSound() const;
    const SoundList& currentFailedSound() const;
    // Plays one clip once on the effect source; nothing for a missing clip or source.
    void playEffect(const SoundList& clips, size_t index) const;
    void playRandomEffect(const SoundList& clips) const;

    // --- round machinery
    void createBaseEnvironment();
    void randomStartStackLvl();
    void creatBear();
    // On the face mesh "body/Mesh/Face01": PRESET puts its own texture back, faces 1..5 lay
    // faceTexture's entry on it.
    void changeBearFace(BearFace face);
    tp::MeshRenderer* faceRenderer() const;
    void startPlayGame();
    void getCameraRateAngle();
    void hideAllMainMenuUI();
    void showReady();
    void showGo();
    // "GO!" starts the round, then leaves the screen to it.
    void hideGo();
    static constexpr float kGoShownSeconds = 1.0f;
    void creatAverageLine();
    void creatHighestLine();
    void moveUpCamera();
    void highlightStacks();
    void stopHighlightStacks();
    void showCheeringEffectHigherAverage();
    void showCheeringEffectHigherHighest();
    void showCheeringEffectNewHeight();
    void showCheeringEffectNewHeightAndScore();
    void showQuitMenu();
    void HideQuitMenu();
    void quitGame();
    // One frame of the spawn timer, frameTime scaled seconds.
    void stepSpawnTimer(float frameTime);
    void creatNextStack();

    // --- tutorial (defined in tutorial_hub.cpp)
    void startTourial(int32_t step);
    void finishTourial(int32_t step);
    void countTutorialInterval();
    void delayForShowReadyFinishTutorial();
    void delayForFinishTutorial();

    // --- progress, play days, daily reward (game_controller_progress.cpp)
    void caculatePlayDays();
    void loadHeighestScore();
    void judgeUnlock();
    // The statistic a character of this unlock type counts; none outside the table.
    std::optional<int32_t> unlockStatistic(BearGotWayType type) const;
    void saveHeighestScore();
    void saveCurrentTimeToString();
    void saveCurrGems();
    void saveThemesStatus();
    void saveLastPlayBear();
    void saveBearUnlock();
    void loadRandomCharToday(int32_t count);
    void saveRandomCharsToday();
    bool isFreshDay() const;
    void finiFreeGemsWatch();
    void refreshGameStatusUI();
    void openAllLearderBoard();
    void clickOpenDailyReward();
    void closeDailyRewardUI();
    void refreshDailyRewardUI();
    // A phone may end a backgrounded game without a quit, so a pause saves as a quit does.
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    // --- round offers, revive and game over (game_controller_round_end.cpp)
    void clickPlayBtn();
    void refreshBonusInforUI();
    void clickDiamondBonusBtn();
    void clickBonusWatchVideo();
    void clickNoBonusBtn();
    void moveDeadCamera();
    void showStartAgainUI();
    void startInvokSavemeTime();
    void setSavemeTime();
    void clickDiamondSaveMeBtn();
    void clickRewardSaveme();
    void clickNoSaveCloseBtn();
    void saveme();
    void setSavemeRecoryTime();
    void clickDiamondEndBonusBtn();
    void clickEndBonusWatchVideo();
    void clickNoEndBonusBtn();
    void clickNoSavemeBtn();
    void startAgain();
    void clickStartAgaiinAds();

    // --- level modes (game_controller_levels.cpp)
    void changeToLevelScene();
    void failCurrLevelScene();
    void creatLevelLine();
    void showCheeringEffectFinishLevel();
    void FinishLevelCameraMove();
    void LevelFinishedShowAds();
    void showLevelMenu();
    void saveLevelStatus();
    void startPlayLevelGame();
    // The level chooser on UICanvas, or nullptr.
    LevelChooserHooks* levelChooser() const;

    // --- worn accessories and the shops' hooks (game_controller_accessories.cpp)
    // Reads the worn slots of the default bear and of every character.
    void loadAccessaryStatus();
    // Stores the current bear's six slots; a locked (try) character's are never stored.
    void saveAccessaryStatus();
    // The current bear's slot, or nullptr for a character index outside bearConstruct.
    int32_t* wornSlot(WornSlot slot);
    WornSlots defaultBearSlots();
    static WornSlots characterSlots(bearStruct& bear);
    void initBearAccessary();
    void judgeAccessaryUnlock();
    // Queues a character for the unlock celebration and starts it.
    void queueUnlockCelebration(int32_t characterIndex);
    void startUnlockFx();
    // The shop button's badge.
    void showShopBadge();
    // Opens the no-gems window unless it is shown; false when there is none to open.
    bool openNoGemsWindow();
    // The 3-2-1 text of the revive, or nullptr.
    tp::GameObject* reviveCountdownText() const;

    // Selection stored in the preference store, clamped to the content's records.
    void loadSelection();

    // Spawner state, for the tests and the tree dump.
    int32_t speedLevel() const { return stackSpeedLevel; }
    int32_t stacksAtLevel() const { return stacksAtSpeedLevel; }
    float spawnInterval() const { return stackInterval; }
    float spawnTimer() const { return stackTimer; }
    int32_t nextLevelRow() const { return levelRowIndex; }
    float cameraRateSlope() const { return cameraSlope; }
    float cameraOffset() const { return cameraHeightOffset; }
    bool quitMenuShown() const { return isQuitMenuShown; }
    bool revivedThisRound() const { return isRevivedThisRound; }
    tp::Vec3 deathCamera() const { return deathCameraPosition; }
    const std::vector<int32_t>& unlockedBears() const { return unlockedBearIndices; }
    const std::vector<int32_t>& unlockedThemes() const { return unlockedThemeIndices; }

private:
    int32_t levelRowIndex = 0;
    int32_t stackSpeedLevel = 0;
    int32_t stacksAtSpeedLevel = 0;
    float stackInterval = 0;
    float stackTimer = 0;
    float cameraSlope = 0;
    float cameraHeightOffset = 0;
    tp::Vec3 deathCameraPosition{};
    bool isRevivedThisRound = false;
    bool isQuitMenuShown = false;
    float timeScaleBeforeQuitMenu = 1;
    bool isStatisticsShown = false; // the round's end multiplier is counted once
    // Until the hub has started, its gems and hearts are defaults, not what is stored.
    bool isProgressLoaded = false;
    // When this hub last counted the play days, in universal ticks; 0 before the first count.
    int64_t daysCountedAtTicks = 0;
    ObjectRef currentEnvironment;
    std::vector<int32_t> unlockedBearIndices;
    std::vector<int32_t> unlockedThemeIndices;

    // The last speed level every speed table can serve; -1 when one is empty.
    int32_t lastUsableSpeedLevel() const;
    void clampSpeedLevel();
    // The live theme's food set for the normal mode, or nullptr.
    const foodStruct* normalFoodSet() const;
    // Places a new stack beside the tower: mirrored to -x when `mirror`.
    void placeNewStack(tp::GameObject& stack, const tp::GameObject& templ, bool mirror) const;
    tp::GameObject* instantiateAtOwnPose(const tp::TemplateRef& ref);
    void setActive(const ObjectRef& object, bool active) const;
    void setText(const ObjectRef& object, const std::string& text) const;
    // Under `root`, by relative path; each logs one line for a missing object.
    tp::GameObject* childOf(const ObjectRef& root, const std::string& path) const;
    void setChildActive(const ObjectRef& root, const std::string& path, bool active) const;
    void setChildText(const ObjectRef& root, const std::string& path,
                      const std::string& text) const;
    void setChildSprite(const ObjectRef& root, const std::string& path,
                        const std::string& sprite) const;
    bool isShown(const ObjectRef& object) const;
    // Pays from the gems and stores them; false when there are too few.
    bool payGems(int32_t price);
    // Sets the purpose, then asks for the video; false when no service object can show one.
    bool requestRewardedVideo(VIDEO_TYPE type);
    const std::string& videoButtonSprite() const;
    void showEndBonusOffer(bool setVideoImage);
    // From the settings; a board missing there is logged and gets no posts.
    void readLeaderboardIds();
    void postLeaderboard(int32_t score, const std::string& id) const;
    void saveQuitProgress();
};

} // namespace jumping
