// The fixture of the weapon tests: a hub with a hit-particle registry, a ground and armed units.
#pragma once

#include <battle/play/melee_handlers.h>
#include <battle/play/projectile_views.h>
#include <battle/play/ranged_handlers.h>
#include <battle/play/tavik_attack_handler.h>
#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/play/tavik_level_view.h>
#include <battle/play/tavik_player_controller.h>
#include <platform/content/content_library.h>
#include <platform/core/engine.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>
#include <tests/battle/support/unit_parts.h>
#include <tests/support/temp_content_folder.h>

#include <cstdint>
#include <memory>
#include <string>

namespace tp {
class ParticleSystem;
}

namespace battle::test {

enum class Kind {
    sword,
    swordShield,
    clubber,
    bresker,
    bomb,
    bow,
    balloon,
    spear,
    stone,
    poison,
    giant,
    magic,
};
const char* kindName(Kind kind);
bool isRanged(Kind kind);

struct WeaponUnit {
    Kind kind = Kind::sword;
    bool player = true;
    tp::Vec3 position{0, 0, 0};
    float health = 1000;
    float releaseDelay = 0;   // the throwers' customWaitTimeTillShoot
    bool withTemplate = true; // ranged: the projectile template and its holder
};

// A battle hub with a hit-particle registry (templates "HitPlayer" and "HitOpponent", start
// rotation 45), a ground box on layer 6 with its top at y = 0, and units built in code with the
// weapon of their kind. The fight loop stays idle (startFight is never set): tests drive the
// weapons directly. Frames are 1/100 s; a fixed step runs every second frame.
class WeaponTest : public testing::Test {
protected:
    static constexpr float kFrame = 0.01f;

    void SetUp() override;
    void TearDown() override;

    TavikCommonView& addUnit(const WeaponUnit& setup);
    void frames(int32_t count);
    // Runs frames until `done` holds or `limit` seconds passed; the time it took, or -1.
    template <class F>
    float secondsUntil(F&& done, float limit) {
        for (int32_t i = 1; i * kFrame <= limit + 1e-4f; ++i) {
            frames(1);
            if (done())
                return static_cast<float>(i) * kFrame;
        }
        return -1;
    }
    // Gives every unit its target list, opponents first.
    void refreshTargets();

    static MeleeWeaponHandler* melee(const TavikCommonView& unit);
    static RangedWeaponHandler* ranged(const TavikCommonView& unit);
    static TavikAttackHandler& loop(const TavikCommonView& unit) { return *unit.attackHandler; }
    // Starts one attack as the fight loop does, with the default wait unless told.
    void attack(TavikCommonView& attacker, TavikCommonView& target, float wait = 1.0f);

    tp::Engine& engine() { return *engine_; }

    tp::test_support::TempContentFolder folder;
    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();
    std::unique_ptr<tp::ContentLibrary> library;
    std::unique_ptr<tp::Engine> engine_;
    TavikController* hub_ = nullptr;
    TavikPlayerController* players_ = nullptr;
    TavikLevelView* levelView_ = nullptr;
    tp::GameObject* ground_ = nullptr;
    int32_t unitCount_ = 0;
};

} // namespace battle::test
