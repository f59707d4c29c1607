// The fixture of the fight tests: a battle hub and units built in code.
#pragma once

#include <battle/play/tavik_attack_handler.h>
#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_health_handler.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/play/tavik_level_view.h>
#include <battle/play/tavik_player_controller.h>
#include <battle/play/tavik_score_handler.h>
#include <platform/content/content_library.h>
#include <platform/core/engine.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>
#include <tests/battle/support/unit_parts.h>
#include <tests/support/temp_content_folder.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tp {
class Text;
}

namespace battle::test {

// The weapon a test unit carries.
enum class Weapon { giant, magic, bresker, swordShield, none };

struct UnitSetup {
    bool player = true;
    tp::Vec3 position{0, 0, 0};
    Weapon weapon = Weapon::giant;
    std::string unitID = "giant";
    int32_t generation = 0;
    float health = 100;
    float distance = 2; // both attack distance bounds
    float runSpeed = 150;
    int32_t coinTexts = 3;
    int32_t coinAnchors = 2;
    bool dragCollider = false;
};

// A battle hub (controller, level controller, player controller, a built level view) and units
// built in code, in an engine with physics, animators and tweens. Frames are 1/50 s, one fixed
// step each.
class FightTest : public testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override;
    void TearDown() override;

    // Created and woken; starts with the next frame.
    TavikCommonView& addUnit(const UnitSetup& setup);
    // Sets startFight and gives every unit its target list, opponents first.
    void startFight();
    void frames(int32_t count);
    void seconds(float s) { frames(static_cast<int32_t>(s / kFrame + 0.5f)); }

    TavikLevelController& level() { return *level_; }
    TavikPlayerController& players() { return *players_; }
    tp::Engine& engine() { return *engine_; }
    // The coin texts of a unit's canvas that are showing, in pool order.
    std::vector<tp::Text*> shownCoinTexts(const TavikCommonView& unit) const;

    tp::test_support::TempContentFolder folder;
    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();
    std::unique_ptr<tp::ContentLibrary> library;
    std::unique_ptr<tp::Engine> engine_;
    TavikController* hub_ = nullptr;
    TavikLevelController* level_ = nullptr;
    TavikPlayerController* players_ = nullptr;
    TavikLevelView* levelView_ = nullptr;
    int32_t unitCount_ = 0;
};

// Seeds the process generator so that its next value() satisfies `wanted`.
void seedForNextValue(const std::function<bool(float)>& wanted);

} // namespace battle::test
