// The kept service object: one per run, the ad bridge, the reward dispatch and the leaderboards.
#include <jumping/levels/jump_level_ui_controller.h>
#include <jumping/levels/life_timers.h>
#include <jumping/round/game_controller.h>
#include <jumping/round/shop_hooks.h>
#include <jumping/services/merge_supprise_controller.h>
#include <platform/audio/audio_source.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/core/process_statics.h>
#include <platform/prefs/preference_store.h>
#include <platform/services/ad_network.h>
#include <platform/services/app_settings.h>
#include <platform/services/games_service.h>
#include <platform/time/clock.h>
#include <platform/time/ticks.h>

#include <optional>

namespace jumping {

namespace {

// Keeps one component alive across scene loads and ties the current hub to the services that
// outlast it. A video passes through showAds, onAdEvent, actionForSdkRewardDidClose,
// dispatchReward and resumeAfterVideo; isVideoPending_ guards the reports, and vidioType, read
// when the video ends, picks the reward. Two countdowns tick once a second by name, and time spent
// away is credited to each of them once. The hub is held by a handle that may be empty, and it
// must be known before the heart credit can be applied.
tp::Handle<mergeSuppriseController>& kept() {
    static tp::Handle<mergeSuppriseController> instance;
    // The static initialiser registers the reset once, on the first call, however many runs
    // follow. The reset empties the handle, so a new run does not begin with the last run's
    // instance.
    static const bool resetsWithRuns = [] {
        tp::ProcessStatics::onReset([] { instance = nullptr; });
        return true;
    }();
    (void)resetsWithRuns;
    return instance;
}

// Null when the hub has no music object or that object has no audio source; callers then leave the
// music alone.
tp::AudioSource* musicOf(const gameController& controller) {
    tp::GameObject* music = controller.BgMusicMg.get();
    return music ? music->getComponent<tp::AudioSource>() : nullptr;
}

bool musicOn() {
    // With nothing stored this reads as off; jumpSetting::start writes 1 for a missing key, so
    // once it has run the switch reads as on.
    return tp::Engine::current().prefs().getInt("music_on", 0) > 0;
}

} // namespace

mergeSuppriseController* mergeSuppriseController::keptInstance() {
    return kept().get();
}

void mergeSuppriseController::describe(tp::TypeDecl<mergeSuppriseController>& d) {
    using S = mergeSuppriseController;
    // The strings are the names the content uses, and some differ from the members:
    // "gameController" is hub, and several drop the Value ending that keeps a field apart from its
    // accessor. Changing a string breaks the link to the content.
    d.field("flyingSurpriseObj", &S::flyingSurpriseObj)
        .field("surpriseMenu", &S::surpriseMenu)
        .field("surpriseInforBtn", &S::surpriseInforBtn)
        .field("coinCashPrefab", &S::coinCashPrefab)
        .field("diamondPrefab", &S::diamondPrefab)
        .field("invokeSurpriseInterval", &S::invokeSurpriseInterval)
        .field("longSurpriseDuration", &S::longSurpriseDuration)
        .field("gameController", &S::hub)
        .field("rewardStatus", &S::rewardStatus)
        .field("currentHeartWaitInterval", &S::currentHeartWaitIntervalValue)
        .field("currentFreeGemsWaitInterval", &S::currentFreeGemsWaitIntervalValue)
        .field("vidioType", &S::vidioType)
        .field("timeSeparator", &S::timeSeparator)
        .field("isLivesOfflineApplied", &S::isLivesOfflineApplied)
        .field("isRandomCharsPlaying", &S::isRandomCharsPlayingValue)
        .field("isTryBearClick", &S::isTryBearClickValue)
        .field("beforeTryPlayBearIndex", &S::beforeTryPlayBearIndexValue)
        .field("currChoosenTryBearIndex", &S::currChoosenTryBearIndexValue)
        .field("isNotFirstLoginToday", &S::isNotFirstLoginTodayValue)
        .field("loginSuccessful", &S::loginSuccessful);
    // These two are registered because the countdowns are started, cancelled and queried by these
    // strings.
    d.method("countingRestoreInterval", &S::countingRestoreInterval)
        .method("countingRestoreFreeGemsInterval", &S::countingRestoreFreeGemsInterval);
    d.state("isVideoPending", &S::isVideoPending_)
        .state("restoringLives", &S::isRestoringLives)
        .state("restoringFreeGems",
               [](const S& c) { return c.isInvoking("countingRestoreFreeGemsInterval"); })
        .state("isFreeGemsOfflineApplied", &S::isFreeGemsOfflineApplied);
}

// --- one per run

void mergeSuppriseController::awake() {
    engine().dontDestroyOnLoad(gameObject());
    // The first live instance wins: a second one brought by a scene load is destroyed before it
    // can take the handle, so the pending video, waits and login state of the first survive.
    if (mergeSuppriseController* first = kept().get(); first && first != this) {
        engine().destroy(&gameObject());
        return;
    }
    kept() = this;
    // The lookup reads kept() on each call instead of capturing this, so it follows a later
    // replacement and gives an empty handle after a reset.
    setKeptServiceLookup([] { return tp::Handle<tp::Component>(kept().get()); });
}

void mergeSuppriseController::start() {
    beforeTryPlayBearIndexValue = kNoTryBearIndex;
    currChoosenTryBearIndexValue = kNoTryBearIndex;
    // When find comes back empty, a hub already given through setGameController stays in place.
    if (gameController* found = gameController::find())
        hub = found;
    rewardStatus = 0;
    tryCharCandidates.clear();
    initialiseAdNetwork();
}

void mergeSuppriseController::onDestroy() {
    // The event handler captures this, so the subscription must not outlive the component.
    tp::adNetwork().events.unsubscribeAll(*this);
}

void mergeSuppriseController::initialiseAdNetwork() {
    const auto& settings = tp::appSettings();
    tp::AdMetadata metadata;
    std::string appKey;
    try {
        appKey = settings.getString("ads.app_key");
        placement_ = settings.getString("ads.rewarded_placement");
        for (const auto& [name, text] : settings.getStringTable("ads.metadata")) {
            // Only the exact words true and false are taken; other text drops that one entry and
            // the rest of the table still goes through.
            if (text == "true" || text == "false")
                metadata[name] = text == "true";
            else
                tp::logError(tp::describeOwner(this) + ": ads.metadata." + name +
                             " is neither true nor false; left out");
        }
    } catch (const tp::SettingsError& e) {
        // The network then fails every show, and each failure resumes play as a closed video.
        tp::logError(tp::describeOwner(this) + ": no rewarded videos: " + e.what());
        return;
    }
    auto& network = tp::adNetwork();
    // Subscribed before initialise, so that an event raised during initialisation already has a
    // listener.
    network.events.subscribe(*this, [this](const tp::AdEvent& event) { onAdEvent(event); });
    network.initialise(appKey, metadata);
}

void mergeSuppriseController::setGameController(gameController& controller) {
    hub = &controller;
}

void mergeSuppriseController::restartHubTimers() {
    restartDetectRestoreLives();
    restartDetectRestoreFreeGems();
}

void mergeSuppriseController::loadAndRandomTryChars() {
    shopHooks().loadAndRandomTryChars();
}

// --- videos

bool mergeSuppriseController::isAdsAvail(int32_t /*kind*/) const {
    // Answers yes for every kind without asking the network; whether a show works out is learned
    // from the events that follow showAds.
    return true;
}

void mergeSuppriseController::showAds(int32_t kind) {
    // Any other kind leaves before time is stopped, so nothing has to be resumed for it.
    if (kind != kRewardedVideoKind)
        return;
    // Play stands still until actionForSdkRewardDidClose sets the scale back to 1, itself when
    // there is no hub, or else through resumeAfterVideo.
    engine().setTimeScale(0);
    if (gameController* controller = hub.get(); controller && musicOn())
        if (tp::AudioSource* music = musicOf(*controller))
            music->pause();
    // Both flags are set before the show call: an event raised from inside it is then accepted,
    // and a watched mark left by an earlier video cannot pay for this one.
    isVideoPending_ = true;
    isVideoWatched_ = false;
    tp::adNetwork().showRewardedVideo(placement_);
}

void mergeSuppriseController::onAdEvent(const tp::AdEvent& event) {
    // Once a video has ended the flag is false, so a second Closed or a late Rewarded changes
    // nothing.
    if (!isVideoPending_)
        return;
    switch (event.kind) {
    case tp::AdEventKind::Rewarded:
        // This only leaves a mark; the reward waits for the end of the video. Rewarded and then
        // Closed gives rewardStatus 1, Closed alone gives 2.
        isVideoWatched_ = true;
        break;
    case tp::AdEventKind::Closed:
    case tp::AdEventKind::ShowFailed:
        // A video that could not be shown was not watched: it ends as one closed early, so the
        // offer that asked for it moves on instead of leaving the game frozen.
        rewardStatus = isVideoWatched_ ? 1 : 2;
        actionForSdkRewardDidClose();
        break;
    default:
        break;
    }
}

void mergeSuppriseController::actionForSdkRewardDidClose() {
    if (!isVideoPending_)
        return; // a report nobody asked for grants nothing
    // Cleared before the dispatch, so a further report arriving while the reward is handed out is
    // dropped.
    isVideoPending_ = false;
    gameController* controller = hub.get();
    // With no hub there is nobody to reward: the result is discarded, but time must still run
    // again.
    if (!controller) {
        rewardStatus = 0;
        engine().setTimeScale(1);
        return;
    }
    dispatchReward(*controller);
    rewardStatus = 0;
    resumeAfterVideo(*controller);
}

void mergeSuppriseController::dispatchReward(gameController& c) {
    const bool watched = rewardStatus == 1;
    // Any other status means no result, and then even the types that act on an early close do
    // nothing.
    if (rewardStatus != 1 && rewardStatus != 2)
        return;
    switch (vidioType) {
    case VIDEO_TYPE::SAVE_ME:
        // Only a watched video counts as another try; an early close takes the same path as
        // declining the offer.
        if (watched) {
            c.playAgainTimes += 1;
            c.saveme();
        } else {
            c.clickNoSavemeBtn();
        }
        break;
    case VIDEO_TYPE::TRY_UNLOCK_CHAR:
        if (watched)
            shopHooks().tryBear();
        break;
    case VIDEO_TYPE::DOUBLE_NORMAL_SCORE:
    case VIDEO_TYPE::DOUBLE_PERFECT_SCORE:
    case VIDEO_TYPE::DOUBLE_ALL_SCORE:
        // Play starts either way. A watched video keeps the bonus already in currBonusStatus,
        // while an early close empties it first, so the order matters.
        if (!watched)
            c.currBonusStatus = gameController::bonusStruce{};
        c.startPlayGame();
        break;
    case VIDEO_TYPE::RESTORE_LIVES:
        if (watched)
            if (auto* chooser = jumpLevelUiController::of(c))
                chooser->finishRestoreLives();
        break;
    case VIDEO_TYPE::FREE_GEMS:
        if (watched)
            c.finiFreeGemsWatch();
        break;
    case VIDEO_TYPE::DOUBLE_ENDGAME_SCORE:
        // The factor is written before clickNoSavemeBtn so that the call does not meet an old
        // value; an early close gives 1.
        c.currEndGameBonusTimes = watched ? c.endGameBonusTimesVideo : 1;
        c.clickNoSavemeBtn();
        break;
    // This type and FINISH_LEVEL ignore the watched result: the player moves on even after an
    // early close.
    case VIDEO_TYPE::START_AGAIN:
        c.startAgain();
        break;
    case VIDEO_TYPE::FINISH_LEVEL:
        c.showLevelMenu();
        break;
    }
}

void mergeSuppriseController::resumeAfterVideo(gameController& c) {
    engine().setTimeScale(1);
    tp::GameObject* statistics = c.gameOverStaticsUI.get();
    const bool statisticsShown = statistics && statistics->activeInHierarchy();
    // The dispatch has already run, so a statistics screen it opened is seen here and keeps the
    // music paused. A panel that is active under an inactive parent counts as not shown.
    if (musicOn() && !statisticsShown)
        if (tp::AudioSource* music = musicOf(c))
            music->play();
}

// --- leaderboards

void mergeSuppriseController::PostScoreOnLeaderBoard(int32_t score,
                                                     const std::string& leaderboardId) {
    if (loginSuccessful) {
        postScore(score, leaderboardId);
        return;
    }
    // The callback holds a handle because the login may be answered after this component is gone.
    // A refused login drops this score and leaves loginSuccessful false, so the next post asks
    // again.
    tp::Handle<mergeSuppriseController> self(this);
    tp::gamesService().authenticate([self, score, leaderboardId](bool ok) {
        mergeSuppriseController* services = self.get();
        if (!ok || !services)
            return;
        services->loginSuccessful = true;
        services->postScore(score, leaderboardId);
    });
}

void mergeSuppriseController::postScore(int32_t score, const std::string& leaderboardId) {
    // The answer may come after this component is gone.
    tp::gamesService().postScore(
        leaderboardId, score, [leaderboardId, owner = tp::describeOwner(this)](bool ok) {
            if (!ok)
                tp::logInfo(owner + ": the score for " + leaderboardId + " was not taken");
        });
}

// --- heart countdown

void mergeSuppriseController::startRestoreLives() {
    currentHeartWaitIntervalValue = hub ? hub->maxHeartWaitInterval : 0;
    // Without the cancel, a call during a running countdown would add a second repetition and
    // halve the wait.
    cancelInvoke("countingRestoreInterval");
    invokeRepeating("countingRestoreInterval", 1, 1);
}

void mergeSuppriseController::stopRestoreLives() {
    cancelInvoke("countingRestoreInterval");
}

bool mergeSuppriseController::isRestoringLives() const {
    return isInvoking("countingRestoreInterval");
}

void mergeSuppriseController::countingRestoreInterval() {
    gameController* c = hub.get();
    // With no hub the wait stands still, but the repetition goes on and picks up again once a hub
    // is set.
    if (!c)
        return;
    // A wait of 3 goes 2, 1, 0 and gives the heart on the third tick; a remainder of 0.5 drops
    // below zero and gives it on the first.
    if (currentHeartWaitIntervalValue > 0)
        currentHeartWaitIntervalValue -= 1;
    if (currentHeartWaitIntervalValue <= 0) {
        currentHeartWaitIntervalValue = 0;
        c->currentHeartNum += 1;
        // With a maximum of 5, going from 3 to 4 starts a new full wait, while going from 4 to 5
        // ends the countdown. The assignment below keeps the count from passing the maximum.
        if (c->currentHeartNum < c->maxHeartNum) {
            stopRestoreLives();
            startRestoreLives();
        } else {
            c->currentHeartNum = c->maxHeartNum;
            stopRestoreLives();
        }
        c->saveCurrGems();
    }
    // Redrawn on every tick, not just when a heart is added, because the remaining wait changes
    // each second.
    refreshHeartDisplays();
}

void mergeSuppriseController::refreshHeartDisplays() {
    gameController* c = hub.get();
    if (!c)
        return;
    c->refreshGameStatusUI();
    if (auto* chooser = jumpLevelUiController::of(*c)) {
        chooser->refreshLiveIndicator();
        chooser->refreshBuyHeartUI();
    }
}

namespace {

// An absent or undecodable stamp gives an empty result, which the credit functions can tell apart
// from zero seconds.
std::optional<double> secondsSinceLastOff() {
    auto& prefs = tp::Engine::current().prefs();
    if (!prefs.hasKey("jumpLastOffTime"))
        return std::nullopt;
    const auto stamp = tp::decodeDate(prefs.getString("jumpLastOffTime"));
    if (!stamp)
        return std::nullopt;
    return tp::secondsBetween(*stamp, tp::processClock().localNow());
}

} // namespace

void mergeSuppriseController::restartDetectRestoreLives() {
    gameController* c = hub.get();
    // The hub restarts its timers through this object, which outlives scenes, so the flag keeps
    // the same absence from being credited twice. Without a hub the flag stays false and a later
    // call can still apply the credit.
    if (!c || isLivesOfflineApplied)
        return;
    const float left = engine().prefs().getFloat("jumpLastOffTimeRestoreHeartTimeLeft", 0);
    const HeartCredit credit = creditOfflineHearts(secondsSinceLastOff(), left, c->currentHeartNum,
                                                   c->maxHeartNum, c->maxHeartWaitInterval);
    c->currentHeartNum = credit.hearts;
    currentHeartWaitIntervalValue = credit.waitLeft;
    // The countdown goes on from credit.waitLeft; startRestoreLives would put the full wait back.
    if (credit.countdownRuns) {
        cancelInvoke("countingRestoreInterval");
        invokeRepeating("countingRestoreInterval", 1, 1);
    }
    isLivesOfflineApplied = true;
}

// --- free-gem countdown

void mergeSuppriseController::startRestoreFreeGems() {
    // Without a hub the wait is 0, and the first tick ends the countdown.
    currentFreeGemsWaitIntervalValue = hub ? hub->maxFreeGemsNextGetWaitInterval : 0;
    // A second free-gem video during the wait must not start a second ticking.
    cancelInvoke("countingRestoreFreeGemsInterval");
    invokeRepeating("countingRestoreFreeGemsInterval", 1, 1);
}

void mergeSuppriseController::stopRestoreFreeGems() {
    cancelInvoke("countingRestoreFreeGemsInterval");
}

void mergeSuppriseController::countingRestoreFreeGemsInterval() {
    if (currentFreeGemsWaitIntervalValue > 0)
        currentFreeGemsWaitIntervalValue -= 1;
    // Reaching zero ends this countdown for good, where the heart countdown may start another
    // wait. It also runs down without a hub, which is needed only for the redraw.
    if (currentFreeGemsWaitIntervalValue <= 0) {
        currentFreeGemsWaitIntervalValue = 0;
        stopRestoreFreeGems();
    }
    if (gameController* c = hub.get())
        c->refreshGameStatusUI();
    if (shopHooks().isGemWindowShown())
        shopHooks().refreshGemsShopUI();
}

void mergeSuppriseController::restartDetectRestoreFreeGems() {
    if (isFreeGemsOfflineApplied)
        return;
    // No hub is needed for this credit, so the first call settles it and the flag can be set at
    // once.
    isFreeGemsOfflineApplied = true;
    const float left = engine().prefs().getFloat("jumpLastOffTimeRestoreFreeGemsTimeLeft", 0);
    const FreeGemsCredit credit =
        creditOfflineFreeGems(secondsSinceLastOff(), left, currentFreeGemsWaitIntervalValue);
    currentFreeGemsWaitIntervalValue = credit.waitLeft;
    if (credit.countdownRuns) {
        cancelInvoke("countingRestoreFreeGemsInterval");
        invokeRepeating("countingRestoreFreeGemsInterval", 1, 1);
    }
}

std::string mergeSuppriseController::convertSecToMMSS(float seconds) const {
    // The qualified name reaches the free function; without it the lookup would stop at this
    // member, which takes no separator.
    return jumping::convertSecToMMSS(seconds, timeSeparator);
}

} // namespace jumping
