#pragma once

#include <battle/board/tavik_grid_view.h>
#include <battle/flow/tavik_level_controller.h>
#include <battle/flow/tavik_player_controller.h>

#include <cstdint>

namespace battle::test {

// The controllers of the hub in the loaded scene.
TavikLevelController& hubLevel();
TavikPlayerController& hubPlayers();
// Cell `index` of the current level's board; throws when there is none.
TavikGridView& boardCell(const TavikLevelController& level, int32_t index);

} // namespace battle::test
