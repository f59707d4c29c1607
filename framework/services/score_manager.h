// The battle framework's process-wide score, the stored best score and its celebration.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/methods.h>
#include <platform/core/sequence.h>
#include <platform/core/type_decl.h>

#include <cstdint>

namespace tp {
class Text;
} // namespace tp

namespace framework {

// Nothing in the battle raises the score, so in play it stays 0.
class ScoreManager final : public tp::Component {
public:
    static constexpr const char* kBestScoreKey = "best_score_key";
    static constexpr double kCelebratedAbove = 5;

    // The first one created; a destroyed one counts as none.
    static inline tp::Handle<ScoreManager> Instance;
    static inline double score = 0;
    static inline int32_t currentRuby = 0;
    static inline bool isCelebrated = false;
    static inline bool isShownInGameCelebration = false;

    tp::Handle<tp::GameObject> celebration;
    tp::Handle<tp::GameObject> rubyParent;
    tp::Handle<tp::Text> UIGamePlayRuby;
    tp::Handle<tp::GameObject> circle;

    static void describe(tp::TypeDecl<ScoreManager>& d);
    static void resetStatics();

    static int32_t GetBestScore();
    void ResetScore();
    // Adds 10 whatever the argument, and only while a gameplay page is live.
    void IncreaseScore(int32_t amount);
    // Stores a score above the best; calls back with true when it is also above 5.
    void SetBestScore(tp::BoolCallback callback);
    void CelebrateBestScore();
    void HideCelebration();
    void StopCelebration() {}
    void ShowBestScoreCelebration() {}
    void HideBestScoreCelebration() {}
    void SetScoreToGameOverUI() {}

    void awake() override;

private:
    tp::Sequence celebrating();
    tp::Sequence hidingCelebration();
};

} // namespace framework
