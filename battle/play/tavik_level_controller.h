// The level flow: the first-run wipe, the level keys, the fight's start, the win/lose check,
// the delayed finish, the unlock of the next level; and the level build with its charts.
#pragma once

#include <battle/play/battle_refs.h>
#include <platform/core/component.h>
#include <platform/core/fields.h>
#include <platform/core/type_decl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tp {
class ParticleSystem;
}

namespace battle {

class TavikLevelView;

struct Level {
    tp::TemplateRef level;  // carries a TavikLevelView
    std::string levleImage; // sprite name of the arena picture

    static void describe(tp::TypeDecl<Level>& d);
};

class TavikLevelController final : public tp::Component {
public:
    enum class LevelEnvType : int32_t { none = 0, desert = 1, steppe = 2 };

    static constexpr const char* LEVEL_KEY = "LEVELS_KEY";
    static constexpr const char* LEVEL_NO_KEY = "LEVEL_NO_KEY";
    static constexpr const char* LEVEL_TUTORIAL_KEY = "LEVEL_TUTORIAL_KEY";

    std::vector<int32_t> baseDamageChart;
    std::vector<int32_t> unitBasePriceChart;
    std::vector<int32_t> unitPriceDeltaChart;
    int32_t currentLevel = 0;
    bool isSuccess = false;
    std::vector<Level> levels;
    bool readyToPlay = false;
    int32_t debugLevel = -1;
    tp::Handle<TavikLevelView> currentLevelView;
    bool startFight = false;
    int32_t currentLevelCoinCounter = 0;
    // Raised by the first-run tutorial; survives scene loads, reset on a new run.
    static inline int32_t tutorialCounter = 0;
    int32_t lastLevelIndexWas = 0;
    float gamePlayTime = 0;
    std::vector<tp::TemplateRef> EnvPerfabs; // by LevelEnvType
    tp::TemplateRef playerGridHolder;
    tp::Handle<tp::ParticleSystem> winParticle;

    static void describe(tp::TypeDecl<TavikLevelController>& d);
    void awake() override;    // the first-run wipe
    void onEnable() override; // starter units, price charts, the build
    void start() override;    // the coin chart
    void update() override;   // play time

    int32_t GetCurrentLevelIndex() const;
    int32_t GetCurrentLevelNo() const;
    void DoStartFight();
    void CheckForGameOver();
    void LevelFinished();
    void UnlockNewLevel();
    void OnLevelFinish(bool success, float seconds);
    void SetCurrentLevel();
    bool IsLevelSuccess() const { return isSuccess; }
    void InstantiateLevel();

    // Adds coins earned by a hit, saturating at the int32 maximum.
    void addLevelCoins(int32_t coins);

    // The chart values the code fills in, replacing the scene's.
    static const std::vector<int32_t>& baseDamageValues();
    static const std::vector<int32_t>& unitBasePriceValues();
    static const std::vector<int32_t>& unitPriceDeltaValues();

private:
    tp::Sequence WaitAndLevelFinish(bool success, float seconds);
    bool built_ = false;
};

} // namespace battle
