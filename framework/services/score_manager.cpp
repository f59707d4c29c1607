// The score service.
#include <framework/services/battle_hooks.h>
#include <framework/services/score_manager.h>
#include <framework/services/sound_manager.h>
#include <platform/core/engine.h>
#include <platform/prefs/preference_store.h>
#include <platform/ui/graphic.h>

#include <algorithm>
#include <limits>

namespace framework {

namespace {

// Keeps the running score, stores the best one in the preferences and starts the celebration. The
// score and the celebration flags are static, so they are shared by all instances and last until
// they are reset. IncreaseScore works only while the gameplay page is live, and SetBestScore
// compares the score with the stored best and reports a high enough record through its callback.
constexpr double kScorePerIncrease = 10;
constexpr double kCelebrationSeconds = 4;

// The int a stored best score can hold, so a score past it is clamped, not undefined.
int32_t truncatedScore(double value) {
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    // The cast drops any fraction, and the clamp comes first because converting an out-of-range
    // double to int is undefined: 3000000000 becomes 2147483647.
    return static_cast<int32_t>(std::clamp(value, lowest, highest));
}

} // namespace

void ScoreManager::describe(tp::TypeDecl<ScoreManager>& d) {
    using S = ScoreManager;
    d.field("celebration", &S::celebration)
        .field("rubyParent", &S::rubyParent)
        .field("UIGamePlayRuby", &S::UIGamePlayRuby)
        .field("circle", &S::circle)
        .method("ResetScore", &S::ResetScore)
        .method("IncreaseScore", &S::IncreaseScore)
        .method("SetBestScore", &S::SetBestScore)
        .method("CelebrateBestScore", &S::CelebrateBestScore)
        .method("HideCelebration", &S::HideCelebration)
        .method("StopCelebration", &S::StopCelebration)
        .method("ShowBestScoreCelebration", &S::ShowBestScoreCelebration)
        .method("HideBestScoreCelebration", &S::HideBestScoreCelebration)
        .method("SetScoreToGameOverUI", &S::SetScoreToGameOverUI);
}

void ScoreManager::resetStatics() {
    Instance = nullptr;
    score = 0;
    currentRuby = 0;
    isCelebrated = false;
    isShownInGameCelebration = false;
}

void ScoreManager::awake() {
    if (!Instance)
        Instance = this;
}

int32_t ScoreManager::GetBestScore() {
    return tp::Engine::current().prefs().getInt(kBestScoreKey);
}

void ScoreManager::ResetScore() {
    // Only the score is cleared; isCelebrated and isShownInGameCelebration keep their values.
    score = 0;
}

// The amount is ignored: each call adds kScorePerIncrease, so three calls give 30. When the page
// hook is unset or returns false, the score does not change.
void ScoreManager::IncreaseScore(int32_t /*amount*/) {
    const BattleHooks& hooks = BattleHooks::current();
    if (!hooks.isGameplayPageLive || !hooks.isGameplayPageLive())
        return;
    score += kScorePerIncrease;
    if (hooks.updateGameplayScore)
        hooks.updateGameplayScore(score);
}

void ScoreManager::SetBestScore(tp::BoolCallback callback) {
    // Equalling the best is not a new record, so nothing is written and the callback does not run.
    if (score <= GetBestScore())
        return;
    // Stored before the callback, so a callback that asks for the best score gets the new one. A
    // record at or below kCelebratedAbove is stored without calling back.
    engine().prefs().setInt(kBestScoreKey, truncatedScore(score));
    if (score > kCelebratedAbove && callback)
        callback(true);
}

void ScoreManager::CelebrateBestScore() {
    startSequence(celebrating());
}

void ScoreManager::HideCelebration() {
    startSequence(hidingCelebration());
}

tp::Sequence ScoreManager::celebrating() {
    isCelebrated = true;
    // The flag above is set even when there is no SoundManager; only the sound is left out.
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->PlaySound(sound->celebrate, 0, 0, 1, 1);
    co_await tp::WaitSeconds{kCelebrationSeconds};
}

tp::Sequence ScoreManager::hidingCelebration() {
    co_await tp::NextFrame{};
}

} // namespace framework
