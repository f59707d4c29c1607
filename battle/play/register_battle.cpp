// Every battle component type by its content name, the flags' reset and the back key's hooks.
#include <battle/play/melee_handlers.h>
#include <battle/play/projectile_views.h>
#include <battle/play/ranged_handlers.h>
#include <battle/play/register_battle.h>
#include <battle/play/stub_handlers.h>
#include <battle/play/tavik_animation_trigger.h>
#include <battle/play/tavik_attack_handler.h>
#include <battle/play/tavik_camera_controller.h>
#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_game_controller.h>
#include <battle/play/tavik_global_data.h>
#include <battle/play/tavik_grid_view.h>
#include <battle/play/tavik_health_handler.h>
#include <battle/play/tavik_input_handler.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/play/tavik_level_view.h>
#include <battle/play/tavik_marge_controller.h>
#include <battle/play/tavik_particle_controller.h>
#include <battle/play/tavik_player_controller.h>
#include <battle/play/tavik_player_view.h>
#include <battle/play/tavik_score_handler.h>
#include <framework/services/battle_hooks.h>
#include <platform/core/component_registry.h>
#include <platform/core/process_statics.h>

namespace battle {

namespace {

// Connects the battle code to the platform and framework: it registers the component types under
// their content names, installs a reset for static state and supplies the hooks used for the back
// key. registerBattleGame() is the entry point and does all of this once per process. The reset
// function and the hooks work on the same static controller and flag data, which they reach when
// called rather than when registered.
void resetFlowStatics() {
    TavikController::self = nullptr;
    TavikGlobalData::resetAll();
    TavikLevelController::tutorialCounter = 0;
}

// The lambdas capture nothing and read the statics at call time, so the hooks can be installed
// before a battle exists and still report current values.
framework::BattleHooks backKeyHooks() {
    framework::BattleHooks hooks;
    hooks.isRevivePending = [] { return TavikGlobalData::isRevivePending; };
    hooks.isInFight = [] { return TavikGlobalData::isInFight; };
    hooks.doRevive = [] {
        // The game controller is looked up on each call and not kept, so a revive request without
        // a running game does nothing. Pause follows the same rule.
        if (TavikGameController* game = TavikController::game())
            game->DoRevive();
    };
    hooks.doPause = [] {
        if (TavikGameController* game = TavikController::game())
            game->DoPause();
    };
    return hooks;
}

} // namespace

void registerBattleGame() {
    // The initialiser of a function-local static runs once, even with concurrent first callers.
    // Later calls to registerBattleGame() therefore add no second set of types, reset callback or
    // hooks.
    static const bool registered = [] {
        auto& registry = tp::ComponentRegistry::instance();
        // The string is the name content uses for the type, so renaming a class must leave it
        // unchanged unless the content changes too. A new component needs its own line here.
        registry.add<TavikController>("TavikController");
        registry.add<TavikGameController>("TavikGameController");
        registry.add<TavikCameraController>("TavikCameraController");
        registry.add<TavikLevelController>("TavikLevelController");
        registry.add<TavikLevelView>("TavikLevelView");
        registry.add<TavikMargeController>("TavikMargeController");
        registry.add<TavikPlayerController>("TavikPlayerController");
        registry.add<TavikParticleController>("TavikParticleController");
        // The other battle folders' types, one line each:
        registry.add<TavikGridView>("TavikGridView");
        registry.add<TavikInputHandler>("TavikInputHandler");
        registry.add<TavikSwordHandler>("TavikSwordHandler");
        registry.add<TavikSwordShieldHandler>("TavikSwordShieldHandler");
        registry.add<TavikClubberHandler>("TavikClubberHandler");
        registry.add<TavikBreskerHandler>("TavikBreskerHandler");
        registry.add<TavikBombManHandler>("TavikBombManHandler");
        registry.add<TavikBowHandler>("TavikBowHandler");
        registry.add<TavikBalloonArcharHandler>("TavikBalloonArcharHandler");
        registry.add<TavikSpearManHandler>("TavikSpearManHandler");
        registry.add<TavikStoneThrowerHandler>("TavikStoneThrowerHandler");
        registry.add<TavikPoisonThrowerHandler>("TavikPoisonThrowerHandler");
        registry.add<TavikGiantHandler>("TavikGiantHandler");
        registry.add<TavikMagicHandler>("TavikMagicHandler");
        registry.add<TavikArrowView>("TavikArrowView");
        registry.add<TavikBalloonArrowView>("TavikBalloonArrowView");
        registry.add<TavikSpearView>("TavikSpearView");
        registry.add<TavikStoneView>("TavikStoneView");
        registry.add<TavikPoisonView>("TavikPoisonView");
        registry.add<TavikCommonView>("TavikCommonView");
        registry.add<TavikAttackHandler>("TavikAttackHandler");
        registry.add<TavikPlayerView>("TavikPlayerView");
        registry.add<TavikAnimationTrigger>("TavikAnimationTrigger");
        registry.add<TavikHealthHandler>("TavikHealthHandler");
        registry.add<TavikScoreHandler>("TavikScoreHandler");

        // Kept inside the guarded block so that repeated registration does not add the callback
        // again.
        tp::ProcessStatics::onReset(resetFlowStatics);
        framework::BattleHooks::set(backKeyHooks());
        // The value carries no result; it just gives the static something to be initialised with.
        return true;
    }();
    (void)registered;
}

} // namespace battle
