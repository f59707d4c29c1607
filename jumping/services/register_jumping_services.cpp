// The component types of jumping/services and jumping/levels, by their content names.
#include <jumping/levels/jump_level_ui_controller.h>
#include <jumping/levels/level_page_slider.h>
#include <jumping/round/register_jumping_round.h>
#include <jumping/services/jump_setting.h>
#include <jumping/services/merge_supprise_controller.h>
#include <jumping/services/register_jumping_services.h>
#include <platform/core/component_registry.h>

namespace jumping {

// Adds the round's component types first, then four types of the levels and services, to the
// registry that ComponentRegistry::instance() returns. Each string is the name its type is
// registered under, so it must keep its exact spelling.
void registerJumpingServices() {
    registerJumpingRound();
    auto& registry = tp::ComponentRegistry::instance();
    registry.add<mergeSuppriseController>("mergeSuppriseController");
    registry.add<jumpSetting>("jumpSetting");
    registry.add<jumpLevelUiController>("jumpLevelUiController");
    registry.add<levelPageSlider>("levelPageSlider");
}

} // namespace jumping
