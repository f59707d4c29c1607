// The fight run's start and end, the hub and level objects, and every unit's targets.
#include <battle/play/battle_screens.h>
#include <battle/play/register_battle.h>
#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_game_controller.h>
#include <battle/play/tavik_global_data.h>
#include <battle/play/tavik_marge_controller.h>
#include <battle/play/tavik_particle_controller.h>
#include <battle/play/tavik_player_view.h>
#include <platform/animation/animation_system.h>
#include <platform/maths/random.h>
#include <platform/particles/particles.h>
#include <platform/physics/physics_system.h>
#include <platform/ui/ui.h>

#include <tests/battle/support/fight_stage.h>

#include <string>
#include <utility>

namespace battle::test {

// Battle statics and the process generator live longer than one test, so they are put back here
// instead of being trusted to the test before. Call it before buildFightHub.
void startFightRun() {
    tp::registerPhysics();
    tp::registerUi();
    tp::registerAnimation();
    tp::registerParticles();
    registerBattleGame();
    TavikGlobalData::resetAll();
    tp::seedProcessRandom(1);
    // No result page: a won or lost fight stays on its stage instead of loading the scene again.
    BattleScreens screens;
    screens.showResultPage = [](bool) {};
    BattleScreens::set(std::move(screens));
}

// The hub pointer, the battle data and the screens are static and do not go away with the engine.
// Setting empty screens also drops the result page callback that startFightRun put in.
void endFightRun() {
    TavikController::self = nullptr;
    TavikGlobalData::resetAll();
    BattleScreens::set({});
}

// Each file name without its folder and extension is the name a TemplateRef uses:
// templates/FightLevel.json is "FightLevel" in buildFightHub. The "name" inside the file is that
// of the object and may differ, as "Level" does here.
void writeFightStage(const tp::test_support::TempContentFolder& folder) {
    folder.write("templates/FightLevel.json", R"({"name": "Level",
        "components": [{"type": "TavikLevelView"}], "children": [{"name": "Arena"}]})");
    folder.write("templates/FightBoard.json", R"({"name": "Board"})");
    folder.write("templates/FightEnvironment.json", R"({"name": "Environment"})");
    // A hit effect emits for 0.05 s, its particles live 0.05 s and it does not loop, so it is over
    // about 0.1 s after it starts.
    for (const char* hit : {"HitPlayer", "HitOpponent"})
        folder.write(std::string("templates/") + hit + ".json",
                     R"({"name": ")" + std::string(hit) +
                         R"(", "components": [{"type": "ParticleSystem",
                         "duration": 0.05, "looping": false, "playOnAwake": false,
                         "startLifetime": 0.05, "startRotation": 45}]})");
}

// The templates from writeFightStage must be in the engine's content before this runs. The
// pointers returned belong to the engine's objects and are good only while those objects live.
FightHub buildFightHub(tp::Engine& engine) {
    FightHub built;
    tp::GameObject& hubObject = engine.createObject("BattleHub");
    // Kept inactive while components are added and linked, so that none of them wakes to find a
    // controller or template still unset.
    hubObject.setActive(false);
    built.hub = &hubObject.addComponent<TavikController>();
    built.level = &hubObject.addComponent<TavikLevelController>();
    built.players = &hubObject.addComponent<TavikPlayerController>();
    built.level->levels = {Level{tp::TemplateRef{"FightLevel"}, ""}};
    built.level->playerGridHolder = tp::TemplateRef{"FightBoard"};
    built.level->EnvPerfabs = {tp::TemplateRef{"FightEnvironment"}};
    built.hub->margeController = &hubObject.addComponent<TavikMargeController>();
    built.hub->gameController = &hubObject.addComponent<TavikGameController>();
    auto& registry = hubObject.addComponent<TavikParticleController>();
    // One pair, the player's effect first and the opponent's second, is copied into every slot
    // listed below. A slot added to the registry has to be added to this list too, or it stays
    // without a template.
    const PlayerAndOpponentParticle sides{{"HitPlayer"}, {"HitOpponent"}};
    for (PlayerAndOpponentParticle* slot :
         {&registry.regularArcharGotHitParticle, &registry.spearManGotHitParticle,
          &registry.spearManDoHitParticle, &registry.balloonShooterParticle,
          &registry.rockThrowerParticle, &registry.poisionThrowerParticle,
          &registry.clubberParticle, &registry.normalSwordParticle,
          &registry.swordWithShieldParticle, &registry.swordWithShieldDefenceParticle,
          &registry.berskerParticle, &registry.bombManParticle})
        *slot = sides;
    built.hub->particleController = &registry;
    built.hub->levelController = built.level;
    built.hub->playerController = built.players;
    hubObject.setActive(true);
    // Read only after the hub is active, since the level and its view are built while the hub
    // wakes; any earlier there would be no view to return.
    built.levelView = built.level->currentLevelView.get();
    return built;
}

void refreshTargetLists(TavikPlayerController& players) {
    for (const UnitList* army : {&players.OpponentArmy(), &players.PlayerArmy()}) {
        // Works on a copy, so the loop stays valid even if the army's list changes while the units
        // update. Empty entries and units without a player view are passed over, and a unit
        // enlisted later needs another call.
        const UnitList units = *army;
        for (const auto& unit : units)
            if (unit && unit->playerView)
                unit->playerView->UpdateOpponentList();
    }
}

} // namespace battle::test
