// A stand-in for the kept service object that remembers what the hub asked of it.
#pragma once

#include <jumping/round/hub_services.h>

#include <string>
#include <utility>
#include <vector>

namespace jumping::test {

// A stand-in for the kept service object that remembers what the hub asked of it.
class FakeHubServices : public tp::Component, public HubServices {
public:
    // Not owned, and null until the hub hands itself over, so a test can tell whether that call
    // was made.
    gameController* hub = nullptr;
    bool playing = false;
    bool tryClick = false;
    // kNoTryBearIndex in this field and the next means that no try is recorded; the hub puts it
    // back when a try ends.
    int32_t before = kNoTryBearIndex;
    int32_t chosen = kNoTryBearIndex;
    bool notFirstLogin = false;
    bool videoAvailable = true;
    // One entry for each showAds call, holding the type that was set last. The type is not cleared
    // afterwards, so two shows after one setVidioType record it twice.
    std::vector<VIDEO_TYPE> shownVideos;
    VIDEO_TYPE pendingType = VIDEO_TYPE::START_AGAIN;
    float heartWait = 0;
    // The hub can only read this through the interface; a test sets the field itself.
    float freeGemsWait = 0;
    // Counts calls where the lives have a flag, so a repeated restart can be seen.
    int32_t freeGemRestarts = 0;
    bool restoringLives = false;
    // Board id first, then score: the reverse of the order in which PostScoreOnLeaderBoard takes
    // them.
    std::vector<std::pair<std::string, int32_t>> posted;

    void setGameController(gameController& h) override { hub = &h; }
    // This call and the next leave no trace, so a test cannot tell from the fake whether the hub
    // made them.
    void restartHubTimers() override {}
    void loadAndRandomTryChars() override {}
    bool isRandomCharsPlaying() const override { return playing; }
    void setRandomCharsPlaying(bool p) override { playing = p; }
    bool isTryBearClick() const override { return tryClick; }
    void setTryBearClick(bool c) override { tryClick = c; }
    int32_t beforeTryPlayBearIndex() const override { return before; }
    void setBeforeTryPlayBearIndex(int32_t i) override { before = i; }
    int32_t currChoosenTryBearIndex() const override { return chosen; }
    void setCurrChoosenTryBearIndex(int32_t i) override { chosen = i; }
    bool isNotFirstLoginToday() const override { return notFirstLogin; }
    void setNotFirstLoginToday(bool v) override { notFirstLogin = v; }
    // The argument is ignored: one flag answers for every kind of video.
    bool isAdsAvail(int32_t) const override { return videoAvailable; }
    void setVidioType(VIDEO_TYPE type) override { pendingType = type; }
    void showAds(int32_t) override { shownVideos.push_back(pendingType); }
    float currentHeartWaitInterval() const override { return heartWait; }
    void setCurrentHeartWaitInterval(float seconds) override { heartWait = seconds; }
    float currentFreeGemsWaitInterval() const override { return freeGemsWait; }
    void startRestoreLives() override { restoringLives = true; }
    void stopRestoreLives() override { restoringLives = false; }
    bool isRestoringLives() const override { return restoringLives; }
    void startRestoreFreeGems() override { ++freeGemRestarts; }
    std::string convertSecToMMSS(float seconds) const override {
        // A simple form instead of minutes and seconds, with the fraction cut off: 65.9 becomes
        // "65s".
        return std::to_string(static_cast<int32_t>(seconds)) + "s";
    }
    void PostScoreOnLeaderBoard(int32_t score, const std::string& id) override {
        posted.emplace_back(id, score);
    }
    void openLeaderBoardUI() override {}
};

} // namespace jumping::test
