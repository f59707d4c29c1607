// The rewarded videos and their loading cover.
#pragma once

// The battle game's rewarded videos: the request, the reward on the ad network's reward event,
// the cooldown after each video and the pause after the cap, kept across restarts through the
// preference store and the clock.

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>
#include <platform/time/ticks.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace tp {
class GameObject;
struct AdEvent;
} // namespace tp

namespace framework {

using RewardAction = std::function<void()>;

// A reward action that reaches its target only while it lives: the action is held by the kept
// service object and may run after the target's scene has gone.
template <class T, class F>
RewardAction rewardWhileAlive(tp::Handle<T> target, F action) {
    return [target, action = std::move(action)] {
        if (T* live = target.get())
            action(*live);
    };
}

// The full-screen cover shown while a video is requested or on screen.
class AdLoadFadeUI final : public tp::Component {
public:
    static inline tp::Handle<AdLoadFadeUI> Instance;

    tp::Handle<tp::GameObject> HideADUI;

    static void describe(tp::TypeDecl<AdLoadFadeUI>& d);
    static void resetStatics() { Instance = nullptr; }

    void AdFadeUIAble();
    void AdFadeUIDisable();

    void awake() override;
};

class Ads final : public tp::Component {
public:
    static inline tp::Handle<Ads> Instance;
    static inline bool isAdsInitialized = false;

    // Stored preference keys.
    static constexpr const char* kPlayCountKey = "RewardADPlayCount";
    static constexpr const char* kRemainderKey = "RewardADCountDownRemainderTime";
    static constexpr const char* kCapBeginKey = "RewardADNumberCountDownTime";
    static constexpr const char* kLastSeenKey = "RewardADNumberCountDownTime2";

    // Deployment settings read by Initialize.
    static constexpr const char* kAppKeySetting = "ads.app_key";
    static constexpr const char* kMetadataSetting = "ads.metadata";
    static constexpr const char* kPlacementSetting = "ads.rewarded_placement";

    // A video may be offered now: no cooldown and no pause after the cap runs.
    bool isRewardADCountDown = false;
    // Held until it runs on a reward event or the show fails.
    RewardAction RewardADSuccessful;
    tp::DateTime rewardADCapBeginTime;
    tp::DateTime rewardADLastSeen;
    float rewardADCountDownTotal = 0;
    float rewardADCountDownElapsed = 0;
    float rewardADCountDownRemainder = 0;
    double rewardADCapSeconds = 3600.0;
    int32_t rewardADCapCount = 50;
    bool isRewardADCapped = false;

    static void describe(tp::TypeDecl<Ads>& d);
    static void resetStatics();

    int32_t RewardADPlayCount() const;
    void SetRewardADPlayCount(int32_t count);

    // Runs reward on the ad network's next reward event; with no service or no video, shows
    // the not-available dialog and drops it. The cooldown does not gate it.
    static void ShowRewarded(RewardAction reward);
    static void ADFadeActive();
    static void ADFadeDisable();
    // Kinds 0 and 2 ask whether a rewarded video is available; others are false.
    static bool isAdsAvail(int32_t kind);
    static void InitializeCustom();
    // Once per run of the application.
    void Initialize();

    // Stored dates: "0", absent or unparsable text gives the fallback.
    static tp::DateTime ReadTimestamp(const std::string& key, tp::DateTime fallback);
    static void WriteTimestamp(const std::string& key, tp::DateTime date);

    void awake() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

private:
    void RewardCountDownInit();
    void StepCountDown(float deltaTime);
    void SaveCountDown();
    void OnAdEvent(const tp::AdEvent& event);
    void RewardedVideoOnAdRewardedEvent();
    void RewardedVideoOnAdClosedEvent();
    void RewardedVideoOnAdShowFailedEvent();

    std::string placement_;
    bool isCountDownRead_ = false;
};

// The not-available dialog in the system language, through the registered dialog.
void showAdNotAvailable();

} // namespace framework
