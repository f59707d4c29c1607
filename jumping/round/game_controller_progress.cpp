// The hub's stored progress: loading and saving the statistics, the six-round average, the
// unlock rules, the play-day streak with its daily reward, the fresh-day test, the free-gem
// reward, the gem and heart indicators and today's try characters.

#include <jumping/progress/average_window.h>
#include <jumping/progress/play_days.h>
#include <jumping/progress/rewards.h>
#include <jumping/round/game_controller.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/maths/random.h>
#include <platform/maths/saturating.h>
#include <platform/prefs/preference_store.h>
#include <platform/services/app_settings.h>
#include <platform/time/clock.h>
#include <platform/time/ticks.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace jumping {

namespace {

// Numbers start at 0, so the first try character is stored under QTryBearStructIndex0.
std::string indexed(const char* prefix, size_t i) {
    return prefix + std::to_string(i);
}

// No value means that no stamp was ever written, which callers can tell apart from an old stamp.
std::optional<tp::DateTime> storedLastOffTime(const tp::PreferenceStore& prefs) {
    if (!prefs.hasKey("jumpLastOffTime"))
        return std::nullopt;
    return tp::decodeDate(prefs.getString("jumpLastOffTime"));
}

// The vector's size decides how many keys are read, so it must have its full length before
// loading. A missing key reads as false.
void readFlags(tp::PreferenceStore& prefs, const char* prefix, std::vector<bool>& flags) {
    for (size_t i = 0; i < flags.size(); ++i)
        flags[i] = prefs.getInt(indexed(prefix, i), 0) != 0;
}

} // namespace

// --- loading

void gameController::caculatePlayDays() {
    // Compares the last stamp with the present time and updates the streak in memory only;
    // saveHeighestScore and saveQuitProgress store it. It runs several times in a session, so
    // daysCountedAtTicks remembers how far days were counted. With a stamp from Monday and a count
    // already made on Tuesday, the next call measures from Tuesday.
    auto& prefs = engine().prefs();
    const tp::Clock& clock = tp::processClock();
    const tp::DateTime now = clock.localNow();
    std::optional<tp::DateTime> lastOff = storedLastOffTime(prefs);
    // A pause before the start stamps nothing, so the stamp can be older than a day already
    // counted here; counting from it again at the resume would count that day twice.
    if (lastOff && lastOff->utcTicks < daysCountedAtTicks)
        lastOff->utcTicks = daysCountedAtTicks;
    const PlayDaysChange change = playDaysAtStart(lastOff, now, playGameDays, clock);
    playGameDays = change.playGameDays;
    // Takes back the mark that refreshDailyRewardUI sets when the reward panel has been shown.
    if (change.clearRewardShown)
        prefs.setInt("TumboingFreshDayOpenReward", 0);
    // Taking the larger value keeps the mark from moving back when the clock is set to an earlier
    // time.
    daysCountedAtTicks = std::max(daysCountedAtTicks, now.utcTicks);
}

void gameController::loadHeighestScore() {
    auto& prefs = engine().prefs();
    currentGemNum = prefs.getInt("QcurrentGemNum2019", 0);
    currentHeartNum = prefs.getInt("QcurrentHeartNum2019", 0);
    // From here on a pause or quit may save, since the gems and hearts it would write are the
    // loaded ones.
    isProgressLoaded = true;
    playGameTimes = prefs.getInt("QplayGameTimes", 0);
    heighestScore = prefs.getInt("QHeighestScore", 0);
    levelFinishedNum = prefs.getInt("QlevelFinishedNum", 0);
    perfectJumpTimes = prefs.getInt("QperfectJumpTimes", 0);
    normalJumpTimes = prefs.getInt("QnormalJumpTimes", 0);
    playAgainTimes = prefs.getInt("QplayAgainTimes", 0);
    wholeScoles = prefs.getInt("QwholeScoles", 0);
    // Despite its name this key holds a stored best: saveHeighestScore writes it together with a
    // new best score.
    highestCakeHeight = prefs.getFloat("QcurrentCakeHeight", 0);
    averageScore = prefs.getInt("QaverageScore", 0);
    averageCakeHeight = prefs.getFloat("QaverageCakeHeight", 0);
    theAverayScoreAddTimes = prefs.getInt("QtheAverayScoreAddTimes", 0);
    theAverayScoreAddTotal = prefs.getInt("QtheAverayScoreAddTotal", 0);
    theAverayHeightAddTotal = prefs.getFloat("QtheAverayHeightAddTotal", 0);
    isNotifyShop = GetBool("QisNotifyShop");
    isNotifyAccessaryShop = GetBool("QisNotifyAccessaryShop");
    isFirstOpenCharShop = GetBool("QisFirstOpenCharShop");
    isfirstOpenAccessaryShop = GetBool("QisfirstOpenAccessaryShop");
    isFirstOpenLevels = GetBool("QisFirstOpenLevels");
    for (bearStruct& bear : bearConstruct) {
        // The bare key holds the unlock flag, and the same key with a suffix holds the used flag
        // and the worn slots. Changing characterPrefsKeyStr therefore cuts a character off from
        // all of its stored state.
        bear.characterUnlockInfor = GetBool(bear.characterPrefsKeyStr);
        bear.hasBeenUsed = GetBool(bear.characterPrefsKeyStr + "isbeenUsed");
    }
    readFlags(prefs, "QisSpaceLevelFinished", isSpaceLevelFinished);
    readFlags(prefs, "QisHighLevelFinished", isHighLevelFinished);
    readFlags(prefs, "QisPerfectLevelFinished", isPerfectLevelFinished);
    for (size_t i = 0; i < ThemesConstruct.size(); ++i) {
        ThemesConstruct[i].isUnlocked = GetBool(indexed("QThemesConstructisUnlocked", i));
        ThemesConstruct[i].isBeenUsed = GetBool(indexed("QThemesConstructisBeenUsed", i));
    }
    // The selection, its clamps, and every character and theme unlocked whatever was stored.
    loadSelection();
    loadAccessaryStatus();
}

// Having no statistic differs from a statistic of 0: a count of 0 still meets a need of 0, while
// no value leaves the character locked in judgeUnlock.
std::optional<int32_t> gameController::unlockStatistic(BearGotWayType type) const {
    switch (type) {
    case BearGotWayType::PLAY_TIMES:
        return playGameTimes;
    case BearGotWayType::HIGHEST_SCORE:
        return heighestScore;
    case BearGotWayType::LEVEL_FINISHED:
        return levelFinishedNum;
    case BearGotWayType::PERFECT_JUMPS:
        return perfectJumpTimes;
    case BearGotWayType::NORMAL_JUMPS:
        return normalJumpTimes;
    case BearGotWayType::PLAY_DAYS:
        return playGameDays;
    case BearGotWayType::PLAY_AGAIN:
        return playAgainTimes;
    case BearGotWayType::UNLOCKED_NUM:
        return unlockCharacterNums;
    case BearGotWayType::TOTAL_SCORE:
        return wholeScoles;
    }
    return std::nullopt;
}

// Goes through the locked characters once, unlocking and storing each whose statistic has reached
// its need, then lets the shops judge the accessories.
void gameController::judgeUnlock() {
    // Counted afresh from the flags, because UNLOCKED_NUM compares against this number in the loop
    // below.
    unlockCharacterNums = static_cast<int32_t>(
        std::count_if(bearConstruct.begin(), bearConstruct.end(),
                      [](const bearStruct& b) { return b.characterUnlockInfor; }));
    bool queued = false;
    for (size_t i = 0; i < bearConstruct.size(); ++i) {
        bearStruct& bear = bearConstruct[i];
        if (bear.characterUnlockInfor)
            continue;
        const std::optional<int32_t> reached = unlockStatistic(bear.bearGotType);
        if (!reached)
            continue;
        // Reaching the number exactly is enough: with a need of 10, a statistic of 9 stays locked
        // and 10 unlocks.
        if (*reached < bear.bearGotNeedsNum)
            continue;
        bear.characterUnlockInfor = true;
        // Stored at once, since saveHeighestScore writes the used flags but not the unlock flags.
        SetBool(bear.characterPrefsKeyStr, true);
        const int32_t theme = bear.unlockedThemeIndex;
        // An index of 0 or below unlocks no theme here. For an index past the end of
        // ThemesConstruct only the stored flag is set.
        if (theme > 0) {
            if (static_cast<size_t>(theme) < ThemesConstruct.size())
                ThemesConstruct[static_cast<size_t>(theme)].isUnlocked = true;
            SetBool("QThemesConstructisUnlocked" + std::to_string(theme), true);
        }
        const auto index = static_cast<int32_t>(i);
        queueUnlockCelebration(index);
        queued = true;
        // Raised inside the loop, so it counts for characters later in the list. With four
        // unlocked, one unlock here makes five, and a later character that needs five follows in
        // the same pass; an earlier one waits for the next call.
        unlockCharacterNums += 1;
        // Keeps each index in the list once, even if the character was listed by an earlier call.
        if (std::find(unlockedBearIndices.begin(), unlockedBearIndices.end(), index) ==
            unlockedBearIndices.end())
            unlockedBearIndices.push_back(index);
    }
    // Started after the loop, when every celebration of this pass is in the queue.
    if (queued) {
        isNotifyShop = true;
        startUnlockFx();
    }
    judgeAccessaryUnlock();
}

// --- saving

void gameController::readLeaderboardIds() {
    // Pairs each setting name with the field it fills, so clearing and reading go through one
    // table. A new board needs its row here as well as its field.
    const std::pair<const char*, std::string gameController::*> boards[] = {
        {"best_score", &gameController::leaderboardBestScore},
        {"plays", &gameController::leaderboardPlayTimes},
        {"levels_finished", &gameController::leaderboardLevelsFinished},
        {"normal_jumps", &gameController::leaderboardNormalJumps},
        {"perfect_jumps", &gameController::leaderboardPerfectJumps},
        {"unlocked_characters", &gameController::leaderboardUnlockedCharacters},
        {"total_score", &gameController::leaderboardTotalScore},
    };
    const tp::AppSettings& settings = tp::appSettings();
    // With the whole section missing, one message covers all the boards. The ids are emptied so
    // that none from an earlier read stays in use.
    if (!settings.has(kLeaderboardsSetting)) {
        for (const auto& [name, field] : boards)
            (this->*field).clear();
        tp::logError(tp::describeOwner(this) + ": no leaderboard posts: " +
                     (settings.loaded() ? settings.source() : std::string("no settings")) +
                     " has no \"" + kLeaderboardsSetting + "\"");
        return;
    }
    for (const auto& [name, field] : boards) {
        // The try sits inside the loop, so one bad entry empties only its own id and the other
        // boards are still read.
        try {
            this->*field = settings.getString(std::string(kLeaderboardsSetting) + "." + name);
        } catch (const tp::SettingsError& e) {
            (this->*field).clear();
            tp::logError(tp::describeOwner(this) + ": a leaderboard gets no posts: " + e.what());
        }
    }
}

// An empty id switches that board off, which is how a failed read in readLeaderboardIds ends in no
// post. Without services nothing is posted either.
void gameController::postLeaderboard(int32_t score, const std::string& id) const {
    if (id.empty())
        return;
    if (HubServices* s = services())
        s->PostScoreOnLeaderBoard(score, id);
}

void gameController::saveHeighestScore() {
    // Call this once per finished round: each call adds the current score and height to the
    // running average, so a second call would count the round twice.
    auto& prefs = engine().prefs();
    // A score that only equals the best stores nothing. The height goes with the score, so the
    // stored height belongs to the best-scoring round and need not be the tallest cake.
    if (currentScore > heighestScore) {
        // The fields keep the loaded best until the next load, so the round's markers hold.
        prefs.setInt("QHeighestScore", currentScore);
        prefs.setFloat("QcurrentCakeHeight", currentCakeHeight);
        postLeaderboard(currentScore, leaderboardBestScore);
    }
    prefs.setInt("QplayGameTimes", playGameTimes);
    postLeaderboard(playGameTimes, leaderboardPlayTimes);
    prefs.setInt("QlevelFinishedNum", levelFinishedNum);
    postLeaderboard(levelFinishedNum, leaderboardLevelsFinished);
    prefs.setInt("QperfectJumpTimes", perfectJumpTimes);
    postLeaderboard(perfectJumpTimes, leaderboardPerfectJumps);
    prefs.setInt("QnormalJumpTimes", normalJumpTimes);
    postLeaderboard(normalJumpTimes, leaderboardNormalJumps);
    prefs.setInt("QplayAgainTimes", playAgainTimes);
    prefs.setInt("QunlockCharacterNums", unlockCharacterNums);
    postLeaderboard(unlockCharacterNums, leaderboardUnlockedCharacters);
    postLeaderboard(wholeScoles, leaderboardTotalScore);
    prefs.setInt("QwholeScoles", wholeScoles);

    // While random characters are playing, the stored selection is left alone and the player's own
    // choice survives. Without services the index is stored.
    HubServices* s = services();
    if (!(s && s->isRandomCharsPlaying()))
        prefs.setInt("QlastPlayerBearIndex", lastPlayerBearIndex);
    prefs.setInt("QlastPlayerSceneIndex", lastPlayerSceneIndex);
    // The stamp below may fall on a day not counted yet (a round past midnight).
    caculatePlayDays();
    // Written after the count above, so the stored streak already includes today.
    prefs.setInt("QplayGameDays", playGameDays);
    SetBool("QisRandomChar", isRandomChar);
    SetBool("QisRandomTheme", isRandomTheme);

    // The window works on a copy of the three running fields. Averages come back only for some
    // rounds; in the others the previous averages stay in memory and in the store.
    AverageWindow window{theAverayScoreAddTimes, theAverayScoreAddTotal, theAverayHeightAddTotal};
    if (const auto averages = addRoundToAverage(window, currentScore, currentCakeHeight)) {
        averageCakeHeight = averages->height;
        averageScore = averages->score;
        prefs.setFloat("QaverageCakeHeight", averageCakeHeight);
        prefs.setInt("QaverageScore", averageScore);
    }
    // Copied back and stored even when no average came out, so a partly filled window carries on
    // after a restart.
    theAverayScoreAddTimes = window.addTimes;
    theAverayScoreAddTotal = window.scoreTotal;
    theAverayHeightAddTotal = window.heightTotal;
    prefs.setInt("QtheAverayScoreAddTimes", theAverayScoreAddTimes);
    prefs.setInt("QtheAverayScoreAddTotal", theAverayScoreAddTotal);
    prefs.setFloat("QtheAverayHeightAddTotal", theAverayHeightAddTotal);

    SetBool("QisNotifyShop", isNotifyShop);
    SetBool("QisNotifyAccessaryShop", isNotifyAccessaryShop);
    for (const bearStruct& bear : bearConstruct)
        SetBool(bear.characterPrefsKeyStr + "isbeenUsed", bear.hasBeenUsed);

    // Must stay behind caculatePlayDays, which measures from the old stamp. Stamping first would
    // hide the gap since the last visit, and the new day would go uncounted.
    saveCurrentTimeToString();
    saveLevelStatus();
    saveCurrGems();
}

// Moves the stamp without counting days, so a caller that may have crossed midnight has to run
// caculatePlayDays before it.
void gameController::saveCurrentTimeToString() {
    auto& prefs = engine().prefs();
    prefs.setString("jumpLastOffTime", tp::encodeDate(tp::processClock().localNow()));
    // The remaining waits live in the services; without them the values stored earlier are kept.
    if (HubServices* s = services()) {
        prefs.setFloat("jumpLastOffTimeRestoreHeartTimeLeft", s->currentHeartWaitInterval());
        prefs.setFloat("jumpLastOffTimeRestoreFreeGemsTimeLeft", s->currentFreeGemsWaitInterval());
    }
    saveCurrGems();
}

void gameController::saveCurrGems() {
    auto& prefs = engine().prefs();
    prefs.setInt("QcurrentGemNum2019", currentGemNum);
    prefs.setInt("QcurrentHeartNum2019", currentHeartNum);
}

// Flags are stored by position, so reordering ThemesConstruct would hand one theme's stored flags
// to another.
void gameController::saveThemesStatus() {
    for (size_t i = 0; i < ThemesConstruct.size(); ++i) {
        SetBool(indexed("QThemesConstructisUnlocked", i), ThemesConstruct[i].isUnlocked);
        SetBool(indexed("QThemesConstructisBeenUsed", i), ThemesConstruct[i].isBeenUsed);
    }
}

// Stricter than saveHeighestScore: the index is also held back while a bear is being tried, so a
// trial does not become the stored selection. The scene index is stored in either case.
void gameController::saveLastPlayBear() {
    auto& prefs = engine().prefs();
    HubServices* s = services();
    if (!(s && (s->isRandomCharsPlaying() || s->isTryBearClick())))
        prefs.setInt("QlastPlayerBearIndex", lastPlayerBearIndex);
    prefs.setInt("QlastPlayerSceneIndex", lastPlayerSceneIndex);
}

// Writes the bare key for every character, the same key that judgeUnlock sets for a single unlock.
void gameController::saveBearUnlock() {
    for (const bearStruct& bear : bearConstruct)
        SetBool(bear.characterPrefsKeyStr, bear.characterUnlockInfor);
}

void gameController::saveQuitProgress() {
    // A pause or quit can come between a scene load and the hub's start (at launch, or on the
    // frame after play again); saving then would overwrite the stored gems and hearts.
    if (!isProgressLoaded)
        return;
    // Left open past midnight, the stamp would carry the new day without counting it.
    caculatePlayDays();
    // Comes after the count for the same reason as in saveHeighestScore: the count needs the
    // previous stamp.
    saveCurrentTimeToString();
    engine().prefs().setInt("QplayGameDays", playGameDays);
}

// Pausing counts, stamps and stores; resuming only counts in memory, and the new streak reaches
// the store at the next save.
void gameController::onApplicationPause(bool paused) {
    if (paused)
        saveQuitProgress();
    else if (isProgressLoaded)
        // The pause stamped the time; back on a later day, that day counts as a launch would
        // count it, or the next pause would stamp it without counting it.
        caculatePlayDays();
}

void gameController::onApplicationQuit() {
    saveQuitProgress();
}

// --- today's try characters

void gameController::loadRandomCharToday(int32_t count) {
    // Probes the keys 0 to count - 1 and passes over gaps, so fewer than count entries may result.
    // Entries are appended to what bearTryLists already holds.
    auto& prefs = engine().prefs();
    for (int32_t i = 0; i < count; ++i) {
        const auto n = static_cast<size_t>(i);
        if (!prefs.hasKey(indexed("QTryBearStructIndex", n)))
            continue;
        const int32_t character = prefs.getInt(indexed("QTryBearStructIndex", n), 0);
        // A stored index can outlive the list it was made for. With 20 characters, a stored 20 is
        // logged and skipped before anything indexes bearConstruct with it.
        if (character < 0 || character >= static_cast<int32_t>(bearConstruct.size())) {
            tp::logError(tp::describeOwner(this) + ": stored try character " +
                         std::to_string(character) + " is not in bearConstruct; skipped");
            continue;
        }
        bearTryLists.push_back({character, GetBool(indexed("QTryBearStructIsTried", n))});
    }
    // An empty list gives false, so without try characters neither the flag nor the badge is set.
    const bool untried = std::any_of(bearTryLists.begin(), bearTryLists.end(),
                                     [](const bearTryStruct& t) { return !t.isTried; });
    if (untried) {
        isNotifyShop = true;
        showShopBadge();
    }
}

// Keys are numbered by place in the list, not by character. Key 0 has a second use: isFreshDay
// takes its presence into account, so renaming it affects that test too.
void gameController::saveRandomCharsToday() {
    auto& prefs = engine().prefs();
    for (size_t i = 0; i < bearTryLists.size(); ++i) {
        prefs.setInt(indexed("QTryBearStructIndex", i), bearTryLists[i].index);
        SetBool(indexed("QTryBearStructIsTried", i), bearTryLists[i].isTried);
    }
}

// The answer depends on the last stamp, so ask before saveCurrentTimeToString replaces it with the
// present time.
bool gameController::isFreshDay() const {
    auto& prefs = engine().prefs();
    const tp::Clock& clock = tp::processClock();
    return isFreshDayAt(storedLastOffTime(prefs), clock.localNow(),
                        prefs.hasKey("QTryBearStructIndex0"), clock);
}

// --- gems, hearts and their indicators

void gameController::finiFreeGemsWatch() {
    // One draw supplies both the amount added and the amount shown, so it must not be drawn again
    // for the text.
    const int32_t gems = freeGemsForDraw(tp::processRandom().value());
    // Near the limit of the type the sum stops there instead of wrapping round to a negative
    // count. The text still shows the full drawn amount.
    currentGemNum = tp::addSaturating(currentGemNum, gems);
    setActive(gemsGetInforUI, true);
    setChildText(gemsGetInforUI, "diamondNum", "x" + std::to_string(gems));
    // Stored at once, so the reward does not depend on a later round being finished.
    saveCurrGems();
    if (HubServices* s = services())
        s->startRestoreFreeGems();
    refreshGameStatusUI();
}

void gameController::refreshGameStatusUI() {
    // A missing diamond text ends the whole refresh, and the heart texts are then left unchanged
    // too.
    tp::GameObject* diamonds = diamondIndicator.get();
    if (!diamonds || !diamonds->find("InfoText"))
        return;
    setChildText(diamondIndicator, "InfoText", std::to_string(currentGemNum));
    setChildText(heartIndicator, "Lifes/AmountText", std::to_string(currentHeartNum));
    setChildText(heartIndicator, "Lifes/LifesTotalText", "/" + std::to_string(maxHeartNum));
    // Only the services know the wait for the next heart; without them this text keeps its last
    // content.
    if (HubServices* s = services())
        setChildText(heartIndicator, "infoText",
                     s->convertSecToMMSS(s->currentHeartWaitInterval()));
}

void gameController::openAllLearderBoard() {
    if (HubServices* s = services())
        s->openLeaderBoardUI();
}

// --- daily reward

void gameController::clickOpenDailyReward() {
    // The same click opens and closes: a panel already up is closed and the call ends there,
    // without a refresh.
    if (isShown(dailyRewardUI)) {
        setActive(dailyRewardUI, false);
        return;
    }
    // Stops before the button is hidden and before the refresh, so without a panel no reward is
    // claimed.
    if (!dailyRewardUI) {
        tp::logError(tp::describeOwner(this) + ": no dailyRewardUI");
        return;
    }
    setActive(dailyRewardUI, true);
    setActive(dailyRewardBtn, false);
    // This call also claims today's reward, so opening the panel is what grants the gems.
    refreshDailyRewardUI();
}

// The button comes back only if the panel was really up; otherwise the call changes nothing.
void gameController::closeDailyRewardUI() {
    if (!isShown(dailyRewardUI))
        return;
    setActive(dailyRewardUI, false);
    setActive(dailyRewardBtn, true);
}

// Draws the days and also claims today's reward, so it is no plain redraw. Calling it again on the
// same day is harmless to the gem count, because the day's key is then already 1.
void gameController::refreshDailyRewardUI() {
    auto& prefs = engine().prefs();
    // A claimed day gets the bitten biscuit and no light, an open day the whole biscuit with its
    // light.
    auto showDay = [this](size_t slot, bool claimed) {
        const std::string day = dailyRewardDayPath(slot);
        setChildSprite(dailyRewardUI, day + "/Biscuit",
                       claimed ? dailyRewardBiteBg : dailyRewardNoBiteBg);
        setChildActive(dailyRewardUI, day + "/light", !claimed);
    };
    for (size_t slot = 0; slot < kDailyRewardDays.size(); ++slot)
        showDay(slot, prefs.getInt(dailyRewardKey(kDailyRewardDays[slot].day), 0) != 0);

    // A negative slot means that this play-day count has no reward day, so nothing is claimed.
    if (const int32_t slot = dailyRewardSlot(playGameDays); slot >= 0) {
        const DailyRewardDay& today = kDailyRewardDays[static_cast<size_t>(slot)];
        const std::string key = dailyRewardKey(today.day);
        // The key makes the grant happen once. On a first opening it goes from 0 to 1 and the gems
        // are added; the next opening reads 1 and skips the block. A day worth 0 gems is marked
        // claimed as well.
        if (prefs.getInt(key, 0) == 0) {
            prefs.setInt(key, 1);
            if (today.gems > 0) {
                currentGemNum = tp::addSaturating(currentGemNum, today.gems);
                saveCurrGems();
                refreshGameStatusUI(); // claimed from the button, the counter is up already
            }
        }
        // The loop above drew this day from the store before the claim, so it is drawn again as
        // claimed.
        showDay(static_cast<size_t>(slot), true);
    }
    // Set whether or not a reward was due; caculatePlayDays puts it back to 0 when the day change
    // calls for that.
    prefs.setInt("TumboingFreshDayOpenReward", 1);
}

} // namespace jumping
