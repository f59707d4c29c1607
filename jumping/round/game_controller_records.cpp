// The content declarations of the hub and its records: bears, foods, levels, themes, bonuses.
#include <jumping/round/game_controller.h>

namespace jumping {

// Declares the hub and its records to the type system by pairing a text name with a member
// pointer, so that content and named calls can reach them. The bodies read and change no game
// values; they only fill the declaration they are handed. The nested records each have their own
// describe function, and the hub's function then adds its fields, its callable methods and a group
// of state entries. The round-end code relies on those method names, because its repeating calls
// are started and cancelled by the same strings.
void gameController::bearStruct::describe(tp::TypeDecl<bearStruct>& d) {
    // The strings repeat the member spellings exactly, odd ones included. The compiler checks the
    // member pointer but not the string, so a renamed member can still build while its text name
    // no longer agrees with what uses it. Of these fields, loseIcon is read after a fall:
    // showStartAgainUI puts it in the revive window, and falls back to the hub's
    // defaultBearLoseIcon when currentCharacter() gives null.
    d.field("bearGotType", &bearStruct::bearGotType)
        .field("bearGotNeedsNum", &bearStruct::bearGotNeedsNum)
        .field("characterPrefsKeyStr", &bearStruct::characterPrefsKeyStr)
        .field("characterUnlockInfor", &bearStruct::characterUnlockInfor)
        .field("characterPrefab", &bearStruct::characterPrefab)
        .field("characterIcon", &bearStruct::characterIcon)
        .field("loseIcon", &bearStruct::loseIcon)
        .field("hasBeenUsed", &bearStruct::hasBeenUsed)
        .field("unlockedThemeIndex", &bearStruct::unlockedThemeIndex)
        .field("unlockedThemeIcon", &bearStruct::unlockedThemeIcon)
        .field("jumpingSound", &bearStruct::jumpingSound)
        .field("cheeringSound", &bearStruct::cheeringSound)
        .field("failedSound", &bearStruct::failedSound)
        .field("headAccessaryHatIndex", &bearStruct::headAccessaryHatIndex)
        .field("headAccessaryGlassesIndex", &bearStruct::headAccessaryGlassesIndex)
        .field("headAccessaryMustacheIndex", &bearStruct::headAccessaryMustacheIndex)
        .field("chestAccessaryBagIndex", &bearStruct::chestAccessaryBagIndex)
        .field("chestAccessaryScafIndex", &bearStruct::chestAccessaryScafIndex)
        .field("weaponAccessaryIndex", &bearStruct::weaponAccessaryIndex)
        .field("SpecialScoreAdd", &bearStruct::SpecialScoreAdd)
        .field("firstJumpAdd", &bearStruct::firstJumpAdd)
        .field("secondJumpAdd", &bearStruct::secondJumpAdd)
        .field("doubleScoreRateAdd", &bearStruct::doubleScoreRateAdd)
        .field("stars", &bearStruct::stars);
}

void gameController::foodStruct::describe(tp::TypeDecl<foodStruct>& d) {
    // This record declares a single field. A further one would be chained onto this call, since
    // field() returns something that takes the next field(), as the longer records show.
    d.field("foodPrefab", &foodStruct::foodPrefab);
}

void gameController::GameModeLevel::describe(tp::TypeDecl<GameModeLevel>& d) {
    // Mode and level are declared as two separate entries, so the declaration itself does nothing
    // to keep them consistent with each other. Code that sets one has to see to the other.
    d.field("currentGameMode", &GameModeLevel::currentGameMode)
        .field("currentGameLevel", &GameModeLevel::currentGameLevel);
}

void gameController::BackGroundThemes::describe(tp::TypeDecl<BackGroundThemes>& d) {
    // The spelling baseEnviromentPrefab is part of the declared name. Correcting it in the string
    // alone would compile, but would change the name that content has to use.
    d.field("baseGameBackground", &BackGroundThemes::baseGameBackground)
        .field("baseEnviromentPrefab", &BackGroundThemes::baseEnviromentPrefab)
        .field("bgMusic", &BackGroundThemes::bgMusic);
}

void gameController::ThemesStruct::describe(tp::TypeDecl<ThemesStruct>& d) {
    // Two independent flags: nothing here ties isBeenUsed to isUnlocked, so a rule between them
    // has to be kept by the code that writes them.
    d.field("isUnlocked", &ThemesStruct::isUnlocked).field("isBeenUsed", &ThemesStruct::isBeenUsed);
}

void gameController::bearTryStruct::describe(tp::TypeDecl<bearTryStruct>& d) {
    // The record carries its own index beside the flag, so an entry can name its subject without
    // depending on its place in a list.
    d.field("index", &bearTryStruct::index).field("isTried", &bearTryStruct::isTried);
}

void gameController::bonusStruce::describe(tp::TypeDecl<bonusStruce>& d) {
    // The type selects which of the three multipliers counts. clickPlayBtn writes the type and
    // just the matching multiplier: a draw of kind 1 with times 3 gives type 2 and
    // bonusNormalScoreTimes 3, leaving the other two as they were. Readers therefore have to go by
    // the type and not by whichever multiplier is largest. Declining the offer replaces the whole
    // record with a default one.
    d.field("type", &bonusStruce::type)
        .field("bonusAllScoreTimes", &bonusStruce::bonusAllScoreTimes)
        .field("bonusNormalScoreTimes", &bonusStruce::bonusNormalScoreTimes)
        .field("bonusPerfectScoreTimes", &bonusStruce::bonusPerfectScoreTimes);
}

} // namespace jumping

namespace jumping {

// The declaration is split into several chains that all start again from d. The breaks group
// related entries for the reader; an entry added to any field chain goes into the same
// declaration. It is not a full list of the hub's members: round-end values such as
// deathCameraPosition, killerStack and isStatisticsShown are used by the hub without being
// declared here.
void gameController::describe(tp::TypeDecl<gameController>& d) {
    using G = gameController;
    // Several of these references may be empty, and the round-end code allows for that. Without
    // mainCamera the zoom is replaced by a plain two-second wait, without baseEnvironment or
    // currentBackground that part of the zoom is left out, and without BgMusicMg there is no music
    // to pause.
    d.field("aroundPoint", &G::aroundPoint)
        .field("mainCamera", &G::mainCamera)
        .field("levelCoontroller", &G::levelCoontroller)
        .field("baseEnvironment", &G::baseEnvironment)
        .field("currentBear", &G::currentBear)
        .field("defaultBearPrefab", &G::defaultBearPrefab)
        .field("currentBackground", &G::currentBackground)
        .field("UICanvas", &G::UICanvas)
        .field("gameShopControoler", &G::gameShopControoler)
        .field("accessaryController", &G::accessaryController)
        .field("BgMusicMg", &G::BgMusicMg)
        .field("effectAudioMg", &G::effectAudioMg);
    // Windows are declared as whole objects, while their inner parts are found by child path at
    // run time. Renaming a child such as diamondButton/Text inside bonusSurpriseInfroWindow
    // therefore needs a change in the code that fills the window, not here. The two video sprites
    // are alternatives: videoButtonSprite() picks one by whether a rewarded video is available.
    d.field("gemsGetInforUI", &G::gemsGetInforUI)
        .field("diamondIndicator", &G::diamondIndicator)
        .field("heartIndicator", &G::heartIndicator)
        .field("HeightestScoretxt", &G::HeightestScoretxt)
        .field("AverageScoreLine", &G::AverageScoreLine)
        .field("HighestScoreLine", &G::HighestScoreLine)
        .field("LevelLine", &G::LevelLine)
        .field("HighScoreFlag", &G::HighScoreFlag)
        .field("TourialUI", &G::TourialUI)
        .field("ToturialFuncTextUI", &G::ToturialFuncTextUI)
        .field("readyText", &G::readyText)
        .field("goText", &G::goText)
        .field("aboveAverageText", &G::aboveAverageText)
        .field("newHighScoreText", &G::newHighScoreText)
        .field("newHeightText", &G::newHeightText)
        .field("levelFinishedText", &G::levelFinishedText)
        .field("scoreTxt", &G::scoreTxt)
        .field("AgainUI", &G::AgainUI)
        .field("gameOverStaticsUI", &G::gameOverStaticsUI)
        .field("quitUI", &G::quitUI)
        .field("startUI", &G::startUI)
        .field("indicatorGroup", &G::indicatorGroup)
        .field("levelChooseUI", &G::levelChooseUI)
        .field("levelSceneUI", &G::levelSceneUI)
        .field("dailyRewardUI", &G::dailyRewardUI)
        .field("dailyRewardBtn", &G::dailyRewardBtn)
        .field("UIBg", &G::UIBg)
        .field("bonusSurpriseInfroWindow", &G::bonusSurpriseInfroWindow)
        .field("bonusEndSurpriseInfroWindow", &G::bonusEndSurpriseInfroWindow)
        .field("VideoNotAvilBtnSprite", &G::VideoNotAvilBtnSprite)
        .field("VideoIsAvilBtnSprite", &G::VideoIsAvilBtnSprite)
        .field("dailyRewardBiteBg", &G::dailyRewardBiteBg)
        .field("dailyRewardNoBiteBg", &G::dailyRewardNoBiteBg)
        .field("defaultBearLoseIcon", &G::defaultBearLoseIcon)
        .field("defaultBearShopIcon", &G::defaultBearShopIcon)
        .field("doubleScoreSprite", &G::doubleScoreSprite)
        .field("doubleNormalStackScoreSprite", &G::doubleNormalStackScoreSprite)
        .field("doublePerfectStackScoreSprite", &G::doublePerfectStackScoreSprite)
        .field("faceTexture", &G::faceTexture)
        .field("oriBearfaceTexture", &G::oriBearfaceTexture);
    // bearStruct declares jumpingSound, cheeringSound and failedSound under the same names. The
    // entries do not clash, because each set is registered on the declaration of its own type.
    d.field("jumpingSound", &G::jumpingSound)
        .field("cheeringSound", &G::cheeringSound)
        .field("normalJumpSound", &G::normalJumpSound)
        .field("perfectJumpSound", &G::perfectJumpSound)
        .field("failedSound", &G::failedSound)
        .field("readygoSound", &G::readygoSound);
    // The gem prices go through payGems, which subtracts them from currentGemNum, so they must not
    // be negative: a price of -5 would add 5 gems. The endGameBonusTimes values may have a
    // fraction, and have an effect only above 1. doubleScoreSurpriseRate is compared with a random
    // draw when Play is pressed, so a larger rate brings the offer more often.
    d.field("currentGemNum", &G::currentGemNum)
        .field("maxHeartNum", &G::maxHeartNum)
        .field("currentHeartNum", &G::currentHeartNum)
        .field("levelHeartConsumeNum", &G::levelHeartConsumeNum)
        .field("maxHeartWaitInterval", &G::maxHeartWaitInterval)
        .field("restoreAllHeartsGemsNum", &G::restoreAllHeartsGemsNum)
        .field("maxTryCharNum", &G::maxTryCharNum)
        .field("tryCharGemsPriceNum", &G::tryCharGemsPriceNum)
        .field("reviveCharGemsPriceNum", &G::reviveCharGemsPriceNum)
        .field("surpriseScoreGemsPriceNum", &G::surpriseScoreGemsPriceNum)
        .field("endGameSurpriseScoreGemsPriceNum", &G::endGameSurpriseScoreGemsPriceNum)
        .field("maxFreeGemsNextGetWaitInterval", &G::maxFreeGemsNextGetWaitInterval)
        .field("endGameBonusTimesDiamond", &G::endGameBonusTimesDiamond)
        .field("endGameBonusTimesVideo", &G::endGameBonusTimesVideo)
        .field("doubleScoreSurpriseRate", &G::doubleScoreSurpriseRate)
        .field("firstJumpBaseImpulse", &G::firstJumpBaseImpulse)
        .field("secondJumpBaseImpulse", &G::secondJumpBaseImpulse);
    // tourialStep also steers what follows a fall in the tutorial: showStartAgainUI finishes step
    // 1 when it is 1, starts step 0 again when it is 0, and does nothing more than revive for
    // other values.
    d.field("stackSpeed", &G::stackSpeed)
        .field("stackLevelUpNum", &G::stackLevelUpNum)
        .field("stackintervalNum", &G::stackintervalNum)
        .field("stackShowBaseInterval", &G::stackShowBaseInterval)
        .field("tourialInterval", &G::tourialInterval)
        .field("tourialStep", &G::tourialStep)
        .field("tutorialStackNum", &G::tutorialStackNum);
    // Values of the running round sit beside a few settings here. MaxSaveMeTime is the length of
    // the revive countdown in seconds, while savemeTimeOutCount counts its ticks of 0.2 s, so 5
    // seconds correspond to 25 ticks. saveMeRecoryCount belongs to the other countdown, the one
    // shown after a revive, and goes down by whole steps.
    d.field("gameStart", &G::gameStart)
        .field("isGameOver", &G::isGameOver)
        .field("isGameLevelFinished", &G::isGameLevelFinished)
        .field("isGamePaused", &G::isGamePaused)
        .field("isGameLevelCreatFinished", &G::isGameLevelCreatFinished)
        .field("currentScore", &G::currentScore)
        .field("perfectScore", &G::perfectScore)
        .field("perfectTimesMax", &G::perfectTimesMax)
        .field("currentCakeHeight", &G::currentCakeHeight)
        .field("stackNumOneRound", &G::stackNumOneRound)
        .field("perfectJumpTimesOneRound", &G::perfectJumpTimesOneRound)
        .field("normalJumpTimesOneRound", &G::normalJumpTimesOneRound)
        .field("bearLevelFinishedStacks", &G::bearLevelFinishedStacks)
        .field("gameStack", &G::gameStack)
        .field("lastGameStack", &G::lastGameStack)
        .field("currBearfaceType", &G::currBearfaceType)
        .field("savemeTimeOutCount", &G::savemeTimeOutCount)
        .field("MaxSaveMeTime", &G::MaxSaveMeTime)
        .field("saveMeRecoryCount", &G::saveMeRecoryCount)
        .field("currEndGameBonusTimes", &G::currEndGameBonusTimes)
        .field("currBonusStatus", &G::currBonusStatus)
        .field("currGameModeData", &G::currGameModeData);
    // Declared names are not the preference keys. wholeScoles is stored as QwholeScoles and
    // playAgainTimes as QplayAgainTimes, so renaming an entry here leaves saved values where they
    // are, while changing a key would lose sight of them. heighestScore also decides whether the
    // end offer follows an expired revive countdown.
    d.field("highestCakeHeight", &G::highestCakeHeight)
        .field("averageCakeHeight", &G::averageCakeHeight)
        .field("theAverayHeightAddTotal", &G::theAverayHeightAddTotal)
        .field("averageScore", &G::averageScore)
        .field("playGameTimes", &G::playGameTimes)
        .field("levelFinishedNum", &G::levelFinishedNum)
        .field("perfectJumpTimes", &G::perfectJumpTimes)
        .field("normalJumpTimes", &G::normalJumpTimes)
        .field("playGameDays", &G::playGameDays)
        .field("playAgainTimes", &G::playAgainTimes)
        .field("unlockCharacterNums", &G::unlockCharacterNums)
        .field("wholeScoles", &G::wholeScoles)
        .field("heighestScore", &G::heighestScore)
        .field("theAverayScoreAddTimes", &G::theAverayScoreAddTimes)
        .field("theAverayScoreAddTotal", &G::theAverayScoreAddTotal)
        .field("isNotifyShop", &G::isNotifyShop)
        .field("isNotifyAccessaryShop", &G::isNotifyAccessaryShop)
        .field("isFirstTourialFinished", &G::isFirstTourialFinished)
        .field("isFirstOpenCharShop", &G::isFirstOpenCharShop)
        .field("isFirstOpenLevels", &G::isFirstOpenLevels)
        .field("isfirstOpenAccessaryShop", &G::isfirstOpenAccessaryShop)
        .field("isRandomChar", &G::isRandomChar)
        .field("isRandomTheme", &G::isRandomTheme)
        .field("isSpaceLevelFinished", &G::isSpaceLevelFinished)
        .field("isHighLevelFinished", &G::isHighLevelFinished)
        .field("isPerfectLevelFinished", &G::isPerfectLevelFinished)
        .field("defaultBearHeadHatIndex", &G::defaultBearHeadHatIndex)
        .field("defaultBearHeadGlassesIndex", &G::defaultBearHeadGlassesIndex)
        .field("defaultBearHeadMustacheIndex", &G::defaultBearHeadMustacheIndex)
        .field("defaultBearsChestBagIndex", &G::defaultBearsChestBagIndex)
        .field("defaultBearsChestScafIndex", &G::defaultBearsChestScafIndex)
        .field("defaultBearWeaponIndex", &G::defaultBearWeaponIndex);
    // These are indices, so their meaning depends on the order of the lists they point into;
    // reordering such a list changes what a kept index selects.
    d.field("lastPlayerBearIndex", &G::lastPlayerBearIndex)
        .field("lastPlayerSceneIndex", &G::lastPlayerSceneIndex)
        .field("currentThemeIndex", &G::currentThemeIndex);
    // The collections whose elements are records rely on the describe functions above for their
    // inner fields. A new field in such a record is declared there, and this chain stays as it is.
    d.field("bearConstruct", &G::bearConstruct)
        .field("foodTypePrefab", &G::foodTypePrefab)
        .field("levelFoodTypePrefab", &G::levelFoodTypePrefab)
        .field("backGroundTheme", &G::backGroundTheme)
        .field("levelBackGroundTheme", &G::levelBackGroundTheme)
        .field("ThemesConstruct", &G::ThemesConstruct)
        .field("bearTryLists", &G::bearTryLists);

    // Called by name: buttons, delayed calls, messages.
    d.method("showGo", &G::showGo)
        .method("hideGo", &G::hideGo)
        .method("stopHighlightStacks", &G::stopHighlightStacks)
        .method("HideQuitMenu", &G::HideQuitMenu)
        .method("quitGame", &G::quitGame)
        .method("startPlayGame", &G::startPlayGame)
        .method("clickPlayBtn", &G::clickPlayBtn)
        .method("startAgain", &G::startAgain)
        .method("countTutorialInterval", &G::countTutorialInterval)
        .method("delayForShowReadyFinishTutorial", &G::delayForShowReadyFinishTutorial)
        .method("delayForFinishTutorial", &G::delayForFinishTutorial)
        .method("clickDiamondBonusBtn", &G::clickDiamondBonusBtn)
        .method("clickBonusWatchVideo", &G::clickBonusWatchVideo)
        .method("clickNoBonusBtn", &G::clickNoBonusBtn)
        .method("clickDiamondSaveMeBtn", &G::clickDiamondSaveMeBtn)
        .method("clickRewardSaveme", &G::clickRewardSaveme)
        .method("clickNoSaveCloseBtn", &G::clickNoSaveCloseBtn)
        .method("clickDiamondEndBonusBtn", &G::clickDiamondEndBonusBtn)
        .method("clickEndBonusWatchVideo", &G::clickEndBonusWatchVideo)
        .method("clickNoEndBonusBtn", &G::clickNoEndBonusBtn)
        .method("clickNoSavemeBtn", &G::clickNoSavemeBtn)
        .method("clickStartAgaiinAds", &G::clickStartAgaiinAds)
        .method("startInvokSavemeTime", &G::startInvokSavemeTime)
        .method("setSavemeTime", &G::setSavemeTime)
        .method("setSavemeRecoryTime", &G::setSavemeRecoryTime)
        .method("saveme", &G::saveme)
        .method("clickOpenDailyReward", &G::clickOpenDailyReward)
        .method("closeDailyRewardUI", &G::closeDailyRewardUI)
        .method("openAllLearderBoard", &G::openAllLearderBoard)
        .method("finiFreeGemsWatch", &G::finiFreeGemsWatch);
    // These entries go through state() instead of field(), which keeps them apart from the content
    // values above. movingStacks is given as a lambda because only its size is reported, not the
    // stacks themselves. That number falls to zero on a revive, when saveme clears the list.
    d.state("stackSpeedLevel", &G::stackSpeedLevel)
        .state("stacksAtSpeedLevel", &G::stacksAtSpeedLevel)
        .state("stackInterval", &G::stackInterval)
        .state("stackTimer", &G::stackTimer)
        .state("levelRowIndex", &G::levelRowIndex)
        .state("cameraSlope", &G::cameraSlope)
        .state("cameraHeightOffset", &G::cameraHeightOffset)
        .state("isQuitMenuShown", &G::isQuitMenuShown)
        .state("movingStacks", [](const G& g) { return g.movingStacks.size(); })
        .state("isRevivedThisRound", &G::isRevivedThisRound);
}

} // namespace jumping
