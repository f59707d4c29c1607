// A fight built in code for battle tests: the fresh run, the hub and the target lists.
#pragma once

#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/play/tavik_level_view.h>
#include <battle/play/tavik_player_controller.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>

#include <tests/support/temp_content_folder.h>

#include <cstdint>

namespace battle::test {

// Registers what a fight built in code needs, then starts a fresh run: battle statics cleared,
// the process generator at seed 1, so draws repeat test to test, and a result page that leaves
// the stage as it is.
void startFightRun();
// Clears the hub and battle statics a fight leaves; call once the engine is gone.
void endFightRun();

struct FightHub {
    TavikController* hub = nullptr;
    TavikLevelController* level = nullptr;
    TavikPlayerController* players = nullptr;
    TavikLevelView* levelView = nullptr;
};

// The templates buildFightHub's hub uses: the level its level controller builds (an arena with
// an empty board and environment, no opponents) and the hit particles "HitPlayer" and
// "HitOpponent".
void writeFightStage(const tp::test_support::TempContentFolder& folder);

// The hub object (controller, game, level and player controllers, an empty unit catalogue, a
// hit-particle registry naming the two hit templates for every weapon) whose level controller
// builds the level writeFightStage wrote when the hub wakes.
FightHub buildFightHub(tp::Engine& engine);

// Gives every unit its target list, opponents first.
void refreshTargetLists(TavikPlayerController& players);

} // namespace battle::test
