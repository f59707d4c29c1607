// The battle hub's controllers and board cells in the loaded scene, for tests.
#pragma once

#include <battle/play/tavik_grid_view.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/play/tavik_player_controller.h>

#include <cstdint>

namespace battle::test {

// The controllers of the hub in the loaded scene.
TavikLevelController& hubLevel();
TavikPlayerController& hubPlayers();
// Cell `index` of the current level's board; throws when there is none.
TavikGridView& boardCell(const TavikLevelController& level, int32_t index);

} // namespace battle::test
