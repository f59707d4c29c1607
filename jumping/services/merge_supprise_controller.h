// The jumping game's kept service object: the ad bridge with its reward dispatch, the
// leaderboard posts, and the heart and free-gem countdowns.
#pragma once

#include <jumping/round/hub_services.h>
#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tp {
struct AdEvent;
}

namespace jumping {

class gameController;

class mergeSuppriseController final : public tp::Component, public HubServices {
public:
    // The inert surprise offer's set-up, kept for the content.
    tp::Handle<tp::GameObject> flyingSurpriseObj;
    tp::Handle<tp::GameObject> surpriseMenu;
    tp::Handle<tp::GameObject> surpriseInforBtn;
    tp::Handle<tp::GameObject> coinCashPrefab;
    tp::Handle<tp::GameObject> diamondPrefab;
    int32_t invokeSurpriseInterval = 0;
    float longSurpriseDuration = 0;

    tp::Handle<gameController> hub; // "gameController" in content and the dump
    int32_t rewardStatus = 0;       // 0 none, 1 watched to the end, 2 closed early
    float currentHeartWaitIntervalValue = 0;
    float currentFreeGemsWaitIntervalValue = 0;
    VIDEO_TYPE vidioType = VIDEO_TYPE::SAVE_ME;
    std::string timeSeparator = ":";
    bool isLivesOfflineApplied = false;
    bool isFreeGemsOfflineApplied = false;
    bool isRandomCharsPlayingValue = false;
    bool isTryBearClickValue = false;
    int32_t beforeTryPlayBearIndexValue = kNoTryBearIndex;
    int32_t currChoosenTryBearIndexValue = kNoTryBearIndex;
    std::vector<int32_t> tryCharCandidates;
    bool isNotFirstLoginTodayValue = false;
    bool loginSuccessful = false;

    static void describe(tp::TypeDecl<mergeSuppriseController>& d);
    // The first live instance of this run of the application, or nullptr.
    static mergeSuppriseController* keptInstance();

    void awake() override;
    void start() override;
    void onDestroy() override;

    // --- HubServices
    void setGameController(gameController& controller) override;
    void restartHubTimers() override;
    void loadAndRandomTryChars() override;
    bool isRandomCharsPlaying() const override { return isRandomCharsPlayingValue; }
    void setRandomCharsPlaying(bool playing) override { isRandomCharsPlayingValue = playing; }
    bool isTryBearClick() const override { return isTryBearClickValue; }
    void setTryBearClick(bool clicking) override { isTryBearClickValue = clicking; }
    int32_t beforeTryPlayBearIndex() const override { return beforeTryPlayBearIndexValue; }
    void setBeforeTryPlayBearIndex(int32_t index) override { beforeTryPlayBearIndexValue = index; }
    int32_t currChoosenTryBearIndex() const override { return currChoosenTryBearIndexValue; }
    void setCurrChoosenTryBearIndex(int32_t index) override {
        currChoosenTryBearIndexValue = index;
    }
    bool isNotFirstLoginToday() const override { return isNotFirstLoginTodayValue; }
    void setNotFirstLoginToday(bool value) override { isNotFirstLoginTodayValue = value; }
    bool isAdsAvail(int32_t kind) const override;
    void setVidioType(VIDEO_TYPE type) override { vidioType = type; }
    void showAds(int32_t kind) override;
    float currentHeartWaitInterval() const override { return currentHeartWaitIntervalValue; }
    void setCurrentHeartWaitInterval(float seconds) override {
        currentHeartWaitIntervalValue = seconds;
    }
    float currentFreeGemsWaitInterval() const override { return currentFreeGemsWaitIntervalValue; }
    void startRestoreLives() override;
    void stopRestoreLives() override;
    bool isRestoringLives() const override;
    void startRestoreFreeGems() override;
    std::string convertSecToMMSS(float seconds) const override;
    void PostScoreOnLeaderBoard(int32_t score, const std::string& leaderboardId) override;
    void openLeaderBoardUI() override {}

    // --- countdowns (called by name, every second)
    void countingRestoreInterval();
    void stopRestoreFreeGems();
    void countingRestoreFreeGemsInterval();
    void restartDetectRestoreLives();
    void restartDetectRestoreFreeGems();

    // --- the reward of the video that just ended, by rewardStatus and vidioType. Only the
    // video this object asked for is rewarded, once.
    void actionForSdkRewardDidClose();
    bool isVideoPending() const { return isVideoPending_; }

private:
    void onAdEvent(const tp::AdEvent& event);
    void initialiseAdNetwork();
    void dispatchReward(gameController& controller);
    void resumeAfterVideo(gameController& controller);
    void postScore(int32_t score, const std::string& leaderboardId);
    // Redraws the hub's counters and the chooser's heart displays.
    void refreshHeartDisplays();

    bool isVideoPending_ = false;
    bool isVideoWatched_ = false;
    std::string placement_;
};

} // namespace jumping
