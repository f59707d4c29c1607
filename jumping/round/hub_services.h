// The hub's seam to the kept service object, and the purposes of its rewarded videos.
#pragma once

// What the jumping hub and the level chooser ask of the kept service object (the ad bridge that
// also owns the life and free-gem countdowns and today's try characters). A scene without one
// (a test fixture) finds none and skips these steps.

#include <platform/core/component.h>
#include <platform/core/handle.h>

#include <cstdint>
#include <functional>
#include <string>

namespace jumping {

class gameController;

inline constexpr int32_t kNoTryBearIndex = 100000;

// What a requested rewarded video is for; the service object grants the reward by it.
enum class VIDEO_TYPE : int32_t {
    SAVE_ME = 0,
    TRY_UNLOCK_CHAR = 1,
    DOUBLE_NORMAL_SCORE = 2,
    DOUBLE_PERFECT_SCORE = 3,
    DOUBLE_ALL_SCORE = 4,
    RESTORE_LIVES = 5,
    FREE_GEMS = 6,
    DOUBLE_ENDGAME_SCORE = 7,
    START_AGAIN = 8,
    FINISH_LEVEL = 9,
};

// The ad kind of a rewarded video.
inline constexpr int32_t kRewardedVideoKind = 0;

class HubServices {
public:
    virtual ~HubServices() = default;

    // The hub of the scene just loaded; the service object keeps it as its back reference.
    virtual void setGameController(gameController& hub) = 0;
    // Restarts the heart and free-gem countdowns from the stored stamp.
    virtual void restartHubTimers() = 0;
    // Draws or reloads today's try characters.
    virtual void loadAndRandomTryChars() = 0;

    // Today's try characters, as the character choice reads and clears them.
    virtual bool isRandomCharsPlaying() const = 0;
    virtual void setRandomCharsPlaying(bool playing) = 0;
    virtual bool isTryBearClick() const = 0;
    virtual void setTryBearClick(bool clicking) = 0;
    virtual int32_t beforeTryPlayBearIndex() const = 0;
    virtual void setBeforeTryPlayBearIndex(int32_t index) = 0;
    virtual int32_t currChoosenTryBearIndex() const = 0;
    virtual void setCurrChoosenTryBearIndex(int32_t index) = 0;
    virtual bool isNotFirstLoginToday() const = 0;
    virtual void setNotFirstLoginToday(bool value) = 0;

    // Rewarded videos. A requester sets the purpose first, then shows, so an outcome that is
    // reported at once already finds the purpose; showing freezes game time until it comes.
    virtual bool isAdsAvail(int32_t kind) const = 0;
    virtual void setVidioType(VIDEO_TYPE type) = 0;
    virtual void showAds(int32_t kind) = 0;

    // Seconds left of the heart and free-gem waits, and the restarts of the waits.
    virtual float currentHeartWaitInterval() const = 0;
    virtual void setCurrentHeartWaitInterval(float seconds) = 0;
    virtual float currentFreeGemsWaitInterval() const = 0;
    virtual void startRestoreLives() = 0;
    virtual void stopRestoreLives() = 0;
    virtual bool isRestoringLives() const = 0;
    virtual void startRestoreFreeGems() = 0;
    // Seconds as MM:SS.
    virtual std::string convertSecToMMSS(float seconds) const = 0;

    virtual void PostScoreOnLeaderBoard(int32_t score, const std::string& leaderboardId) = 0;
    virtual void openLeaderBoardUI() = 0;
};

// The service object's first live instance of the run, or an empty handle. The service
// object registers a lookup when it is built; the component behind the handle must also
// derive from HubServices.
using KeptServiceLookup = std::function<tp::Handle<tp::Component>()>;
void setKeptServiceLookup(KeptServiceLookup lookup);
tp::Handle<tp::Component> keptServiceObject();

} // namespace jumping
