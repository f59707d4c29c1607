// The round's and the level holder's component types by their content names.
#include <jumping/levels/jump_level_controller.h>
#include <jumping/round/bear_player_controller.h>
#include <jumping/round/game_controller.h>
#include <jumping/round/register_jumping_round.h>
#include <jumping/round/stack_controller.h>
#include <platform/core/component_registry.h>

namespace jumping {

void registerJumpingRound() {
    auto& registry = tp::ComponentRegistry::instance();
    registry.add<gameController>("gameController");
    registry.add<stackController>("stackController");
    registry.add<playerController>("playerController");
    registry.add<jumpLevelController>("jumpLevelController");
    // Append the other types of this folder here.
}

} // namespace jumping
