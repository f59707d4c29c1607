// The offer timers and flags.
#include <framework/services/battle_hooks.h>
#include <framework/services/incentive_service.h>
#include <framework/services/offer_time_text.h>
#include <framework/services/score_manager.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/prefs/preference_store.h>

#include <cmath>

namespace framework {

namespace {

// Keeps offer times and flags in the preference store and answers whether an offer is due. A timer
// key holds a local time as text: isDue stamps it when it is empty, and SaveCurrentTime starts the
// wait over. Flags are integers, with 1 for set. The box methods reach the result page through
// BattleHooks, and an empty hook counts as no page.
tp::PreferenceStore& store() {
    return tp::Engine::current().prefs();
}

} // namespace

void IncentiveService::describe(tp::TypeDecl<IncentiveService>& d) {
    using I = IncentiveService;
    d.method("DisableOfferBoxes", &I::DisableOfferBoxes)
        .method("SetFlagToPageLiked", &I::SetFlagToPageLiked);
}

void IncentiveService::awake() {
    if (!Instance)
        Instance = this;
}

void IncentiveService::SaveCurrentTime(const std::string& key) {
    store().setString(key, formatOfferTime(localWallTimeNow()));
}

void IncentiveService::SetFlagToFirstTimeOffer() {
    store().setInt(kFirstTimeOfferKey, 1);
}

bool IncentiveService::IsPageLiked() {
    return store().getInt(kPageLikedKey) == 1;
}

// True at multiples of ten, zero included: 20 leaves 0, while 25 leaves 5. The comparison is
// exact, so 20.5 fails.
bool IncentiveService::IsToGiveStar() {
    return std::fmod(ScoreManager::score, 10.0) == 0.0;
}

bool IncentiveService::isDue(const char* key) {
    const std::string stored = store().getString(key);
    if (stored.empty()) {
        SaveCurrentTime(key);
        return false;
    }
    const auto stamped = parseOfferTime(stored);
    // The first operand keeps an unreadable stamp from being dereferenced. With a stamp of 09:00
    // the offer is due from 15:00 on. A true answer does not stamp again, so asking twice is
    // harmless.
    return stamped && hoursBetween(*stamped, localWallTimeNow()) >= kOfferDueHours;
}

bool IncentiveService::IsToShowDailyOffer() {
    return isDue(kDailyOfferTimeKey);
}

bool IncentiveService::IsToShowRateOffer() {
    return isDue(kDailyRateTimeKey);
}

bool IncentiveService::IsToShowFirstTimeOffer() {
    return store().getInt(kFirstTimeOfferKey) == 0;
}

void IncentiveService::SetFlagToPageLiked() {
    store().setInt(kPageLikedKey, 1);
}

bool IncentiveService::IsAllDisabled() {
    const auto& boxes = BattleHooks::current().resultOfferBoxes;
    if (!boxes)
        return true;
    // all() returns its array by value, so the loop does not depend on the temporary
    // ResultOfferBoxes. An absent box counts as hidden.
    for (tp::GameObject* box : boxes().all())
        if (box && box->activeSelf())
            return false;
    return true;
}

void IncentiveService::DisableOfferBoxes() {
    const auto& boxes = BattleHooks::current().resultOfferBoxes;
    if (!boxes)
        return;
    const ResultOfferBoxes shown = boxes();
    // pageLike is left out and keeps its state, so IsAllDisabled can still answer false
    // afterwards.
    for (tp::GameObject* box : {shown.freeGift, shown.watchAd, shown.unlockItem})
        if (box)
            box->setActive(false);
}

tp::Vec3 IncentiveService::GetInitPosition() {
    const bool right = nextFromRight_;
    nextFromRight_ = !nextFromRight_;
    return {right ? 400.0f : -400.0f, 0.0f, 0.0f};
}

} // namespace framework
