// The shops' component types by their content names, and the shop hooks they answer.
#include <jumping/shops/jump_accessory_controller.h>
#include <jumping/shops/jump_shop_controller.h>
#include <jumping/shops/live_shops.h>
#include <jumping/shops/register_jumping_shops.h>
#include <jumping/shops/unlock_card_closer.h>
#include <jumping/shops/window_closer.h>
#include <platform/core/component_registry.h>

namespace jumping {

void registerJumpingShops() {
    auto& registry = tp::ComponentRegistry::instance();
    registry.add<jumpShopController>("jumpShopController");
    registry.add<jumpAccessoryController>("jumpAccessoryController");
    registry.add<unlockCardCloser>("unlockCardCloser");
    registry.add<windowCloser>("windowCloser");
    setShopHooksLookup(&LiveShops::find);
}

} // namespace jumping
