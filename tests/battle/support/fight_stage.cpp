// The fight run's start and end, the hub and level objects, and every unit's targets.
#include <battle/play/register_battle.h>
#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_global_data.h>
#include <battle/play/tavik_player_view.h>
#include <platform/animation/animation_system.h>
#include <platform/maths/random.h>
#include <platform/particles/particles.h>
#include <platform/physics/physics_system.h>
#include <platform/ui/ui.h>

#include <tests/battle/support/fight_stage.h>

namespace battle::test {

void startFightRun() {
    tp::registerPhysics();
    tp::registerUi();
    tp::registerAnimation();
    tp::registerParticles();
    registerBattleGame();
    TavikGlobalData::resetAll();
    tp::seedProcessRandom(1);
}

void endFightRun() {
    TavikController::self = nullptr;
    TavikGlobalData::resetAll();
}

FightHub
buildFightHub(tp::Engine& engine,
              const std::function<void(tp::GameObject& hubObject, TavikController& hub)>& extend) {
    FightHub built;
    tp::GameObject& hubObject = engine.createObject("BattleHub");
    hubObject.setActive(false);
    built.hub = &hubObject.addComponent<TavikController>();
    built.level = &hubObject.addComponent<TavikLevelController>();
    built.players = &hubObject.addComponent<TavikPlayerController>();
    if (extend)
        extend(hubObject, *built.hub);
    built.hub->levelController = built.level;
    built.hub->playerController = built.players;
    tp::GameObject& levelObject = engine.createObject("Level");
    built.levelView = &levelObject.addComponent<TavikLevelView>();
    hubObject.setActive(true);
    built.level->currentLevelView = built.levelView;
    return built;
}

void refreshTargetLists(TavikPlayerController& players) {
    for (const UnitList* army : {&players.OpponentArmy(), &players.PlayerArmy()}) {
        const UnitList units = *army;
        for (const auto& unit : units)
            if (unit && unit->playerView)
                unit->playerView->UpdateOpponentList();
    }
}

} // namespace battle::test
