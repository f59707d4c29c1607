// A fight built in code for battle tests: the fresh run, the hub and the target lists.
#pragma once

#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/play/tavik_level_view.h>
#include <battle/play/tavik_player_controller.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>

#include <cstdint>
#include <functional>

namespace battle::test {

// Registers what a fight built in code needs, then starts a fresh run: battle statics cleared
// and the process generator at seed 1, so draws repeat test to test.
void startFightRun();
// Clears the hub and battle statics a fight leaves; call once the engine is gone.
void endFightRun();

struct FightHub {
    TavikController* hub = nullptr;
    TavikLevelController* level = nullptr;
    TavikPlayerController* players = nullptr;
    TavikLevelView* levelView = nullptr;
};

// The hub object (controller, level and player controllers) and a level object with its view,
// linked to each other. `extend` adds to the hub object before it wakes.
FightHub buildFightHub(
    tp::Engine& engine,
    const std::function<void(tp::GameObject& hubObject, TavikController& hub)>& extend = {});

// Gives every unit its target list, opponents first.
void refreshTargetLists(TavikPlayerController& players);

} // namespace battle::test
