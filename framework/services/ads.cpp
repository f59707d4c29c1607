// Rewarded videos: the request, the reward on the network's event, the cooldown and the cap.
#include <framework/services/ads.h>
#include <framework/services/pop_up.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>
#include <platform/maths/random.h>
#include <platform/maths/saturating.h>
#include <platform/prefs/preference_store.h>
#include <platform/services/ad_network.h>
#include <platform/services/app_settings.h>
#include <platform/services/system_language.h>
#include <platform/time/clock.h>

#include <algorithm>
#include <exception>

namespace framework {

namespace {

tp::PreferenceStore& store() {
    return tp::Engine::current().prefs();
}

tp::DateTime now() {
    return tp::processClock().localNow();
}

constexpr int32_t kShortestCountDown = 30;
constexpr int32_t kLongestCountDown = 180;

float drawCountDownTotal() {
    return static_cast<float>(tp::processRandom().range(kShortestCountDown, kLongestCountDown));
}

struct NotAvailableTexts {
    const char* message;
    const char* button;
};

NotAvailableTexts notAvailableTexts() {
    switch (tp::systemLanguage()) {
    case tp::SystemLanguage::Korean:
        return {"현재 광고를 사용할 수 없습니다.", "좋아요"};
    case tp::SystemLanguage::Japanese:
        return {"現在、広告は利用できません。", "Ok"};
    default:
        return {"Ad isn't available right now.", "Ok"};
    }
}

// A metadata flag's text as the network takes it.
bool flagValue(const tp::Component& owner, const std::string& name, const std::string& text,
               bool& value) {
    if (text == "true" || text == "false") {
        value = text == "true";
        return true;
    }
    tp::logError(tp::describeOwner(&owner) + ": the ad metadata flag \"" + name +
                 "\" should be \"true\" or \"false\"");
    return false;
}

} // namespace

void showAdNotAvailable() {
    const auto texts = notAvailableTexts();
    if (!PopUp::Instance) {
        tp::logError("Ads: no PopUp to say that no ad is available");
        return;
    }
    PopUp::Instance->Open(texts.message, texts.message, texts.button, "", false, nullptr, nullptr);
}

// AdLoadFadeUI

void AdLoadFadeUI::describe(tp::TypeDecl<AdLoadFadeUI>& d) {
    d.field("HideADUI", &AdLoadFadeUI::HideADUI)
        .method("AdFadeUIAble", &AdLoadFadeUI::AdFadeUIAble)
        .method("AdFadeUIDisable", &AdLoadFadeUI::AdFadeUIDisable);
}

void AdLoadFadeUI::awake() {
    if (!Instance)
        Instance = this;
}

void AdLoadFadeUI::AdFadeUIAble() {
    if (HideADUI)
        HideADUI->setActive(true);
    else
        tp::logError(tp::describeOwner(this) + ": HideADUI is not set");
}

void AdLoadFadeUI::AdFadeUIDisable() {
    if (HideADUI)
        HideADUI->setActive(false);
    else
        tp::logError(tp::describeOwner(this) + ": HideADUI is not set");
}

// Ads

void Ads::describe(tp::TypeDecl<Ads>& d) {
    d.field("isRewardADCountDown", &Ads::isRewardADCountDown)
        .field("rewardADCountDownTotal", &Ads::rewardADCountDownTotal)
        .field("rewardADCountDownElapsed", &Ads::rewardADCountDownElapsed)
        .field("rewardADCountDownRemainder", &Ads::rewardADCountDownRemainder)
        .field("rewardADCapSeconds", &Ads::rewardADCapSeconds)
        .field("rewardADCapCount", &Ads::rewardADCapCount)
        .field("isRewardADCapped", &Ads::isRewardADCapped);
    d.state("rewardADCapBeginTime",
            [](const Ads& a) { return tp::encodeDate(a.rewardADCapBeginTime); })
        .state("rewardADLastSeen", [](const Ads& a) { return tp::encodeDate(a.rewardADLastSeen); })
        .state("holdsReward", [](const Ads& a) { return static_cast<bool>(a.RewardADSuccessful); })
        .state("isAdsInitialized", &Ads::isAdsInitialized);
}

void Ads::resetStatics() {
    Instance = nullptr;
    isAdsInitialized = false;
}

int32_t Ads::RewardADPlayCount() const {
    return store().getInt(kPlayCountKey, 0);
}

void Ads::SetRewardADPlayCount(int32_t count) {
    store().setInt(kPlayCountKey, count);
}

tp::DateTime Ads::ReadTimestamp(const std::string& key, tp::DateTime fallback) {
    const auto date = tp::decodeDate(store().getString(key, "0"));
    return date ? *date : fallback;
}

void Ads::WriteTimestamp(const std::string& key, tp::DateTime date) {
    store().setString(key, tp::encodeDate(date));
}

void Ads::awake() {
    if (!Instance)
        Instance = this;
}

void Ads::start() {
    // A copy that outlived its keep-alive partner must not pace or initialise a second time.
    if (Instance.get() != this)
        return;
    RewardCountDownInit();
    Initialize();
}

void Ads::RewardCountDownInit() {
    rewardADCountDownTotal = drawCountDownTotal();
    rewardADCountDownElapsed = 0;
    rewardADCountDownRemainder = 0;
    isRewardADCountDown = true;

    // No cooldown is longer than the longest draw; a larger stored rest is corrupt and would
    // keep videos away for good.
    const double remainder =
        std::clamp<double>(store().getFloat(kRemainderKey, 0), 0, kLongestCountDown);
    isCountDownRead_ = true;
    const tp::DateTime stamp = ReadTimestamp(kLastSeenKey, rewardADLastSeen);
    // A clock set back behind the stamp must not lengthen what was left.
    const double offline = std::max(tp::secondsBetween(stamp, now()), 0.0);
    if (remainder >= offline) {
        isRewardADCountDown = false;
        rewardADCountDownTotal = static_cast<float>(remainder - offline);
    }
    store().setFloat(kRemainderKey, 0);

    const tp::DateTime capBegin = ReadTimestamp(kCapBeginKey, rewardADCapBeginTime);
    if (tp::secondsBetween(capBegin, now()) < rewardADCapSeconds) {
        isRewardADCountDown = false;
        isRewardADCapped = true;
    }
}

void Ads::Initialize() {
    if (isAdsInitialized)
        return;
    const auto& settings = tp::appSettings();
    std::string appKey;
    std::string placement;
    tp::AdMetadata metadata;
    try {
        appKey = settings.getString(kAppKeySetting);
        placement = settings.getString(kPlacementSetting);
        for (const auto& [name, text] : settings.getStringTable(kMetadataSetting)) {
            bool value = false;
            if (flagValue(*this, name, text, value))
                metadata[name] = value;
        }
    } catch (const tp::SettingsError& e) {
        tp::logError(tp::describeOwner(this) + ": no rewarded videos: " + e.what());
        return;
    }
    // Only a fully read configuration opens requests: with no handlers bound, a shown video's
    // events would never take the cover down.
    placement_ = std::move(placement);
    isAdsInitialized = true;
    auto& network = tp::adNetwork();
    network.initialise(appKey, metadata);
    network.events.subscribe(*this, [this](const tp::AdEvent& event) { OnAdEvent(event); });
}

void Ads::InitializeCustom() {
    if (Instance)
        Instance->Initialize();
}

bool Ads::isAdsAvail(int32_t kind) {
    if (kind != 0 && kind != 2)
        return false;
    const std::string placement = Instance ? Instance->placement_ : std::string();
    return tp::adNetwork().isRewardedVideoAvailable(placement);
}

void Ads::ShowRewarded(RewardAction reward) {
    Ads* ads = Instance.get();
    if (!ads || ads->placement_.empty() ||
        !tp::adNetwork().isRewardedVideoAvailable(ads->placement_)) {
        showAdNotAvailable();
        return;
    }
    ADFadeActive();
    ads->RewardADSuccessful = std::move(reward);
    tp::adNetwork().showRewardedVideo(ads->placement_);
}

void Ads::ADFadeActive() {
    if (AdLoadFadeUI::Instance)
        AdLoadFadeUI::Instance->AdFadeUIAble();
}

void Ads::ADFadeDisable() {
    if (AdLoadFadeUI::Instance)
        AdLoadFadeUI::Instance->AdFadeUIDisable();
}

void Ads::OnAdEvent(const tp::AdEvent& event) {
    switch (event.kind) {
    case tp::AdEventKind::Rewarded:
        RewardedVideoOnAdRewardedEvent();
        break;
    case tp::AdEventKind::Closed:
        RewardedVideoOnAdClosedEvent();
        break;
    case tp::AdEventKind::ShowFailed:
        RewardedVideoOnAdShowFailedEvent();
        break;
    default:
        // Requests ask for availability themselves.
        break;
    }
}

void Ads::RewardedVideoOnAdRewardedEvent() {
    ADFadeDisable();
    // Taken before it runs: a stray second reward event pays nothing, and an action that asks
    // for another video keeps that request's action.
    RewardAction reward = std::move(RewardADSuccessful);
    RewardADSuccessful = nullptr;
    if (reward) {
        try {
            reward();
        } catch (const std::exception& e) {
            tp::logError(tp::describeOwner(this) + ": the reward action failed: " + e.what());
        }
    }
    isRewardADCountDown = false;
    SetRewardADPlayCount(tp::addSaturating(RewardADPlayCount(), 1));
}

void Ads::RewardedVideoOnAdClosedEvent() {
    // The reward is kept: its event may come after this one.
    isRewardADCountDown = false;
    ADFadeDisable();
}

void Ads::RewardedVideoOnAdShowFailedEvent() {
    ADFadeDisable();
    RewardADSuccessful = nullptr;
    showAdNotAvailable();
}

void Ads::update() {
    if (Instance.get() != this)
        return;
    StepCountDown(engine().time().deltaTime);
}

void Ads::StepCountDown(float deltaTime) {
    if (!isRewardADCapped) {
        if (RewardADPlayCount() < rewardADCapCount) {
            if (isRewardADCountDown) {
                rewardADLastSeen = now();
                return;
            }
            if (rewardADCountDownElapsed > rewardADCountDownTotal) {
                isRewardADCountDown = true;
                rewardADCountDownElapsed = 0;
                rewardADCountDownRemainder = 0;
                rewardADCountDownTotal = drawCountDownTotal();
            }
            rewardADCountDownElapsed += deltaTime;
            rewardADCountDownRemainder = rewardADCountDownTotal - rewardADCountDownElapsed;
            return;
        }
        rewardADCapBeginTime = now();
        WriteTimestamp(kCapBeginKey, rewardADCapBeginTime);
        isRewardADCapped = true;
    }
    tp::DateTime capBegin = ReadTimestamp(kCapBeginKey, rewardADCapBeginTime);
    // A start after now means the clock has been set back: measured from it, the pause would
    // last the whole shift on top of its own length, so it counts from now instead.
    if (tp::secondsBetween(capBegin, now()) < 0) {
        capBegin = now();
        rewardADCapBeginTime = capBegin;
        WriteTimestamp(kCapBeginKey, capBegin);
    }
    isRewardADCountDown = false;
    if (tp::secondsBetween(capBegin, now()) >= rewardADCapSeconds) {
        SetRewardADPlayCount(0);
        isRewardADCapped = false;
        isRewardADCountDown = true;
    }
}

void Ads::SaveCountDown() {
    // Before the start has read the stored cooldown there is nothing of ours to save, and a
    // pause can come that early (the front end reads window events before the first frame).
    if (Instance.get() != this || !isCountDownRead_)
        return;
    if (!isRewardADCountDown)
        store().setFloat(kRemainderKey, rewardADCountDownRemainder);
    rewardADLastSeen = now();
    WriteTimestamp(kLastSeenKey, rewardADLastSeen);
}

void Ads::onApplicationPause(bool paused) {
    if (paused)
        SaveCountDown();
}

void Ads::onApplicationQuit() {
    SaveCountDown();
}

} // namespace framework
