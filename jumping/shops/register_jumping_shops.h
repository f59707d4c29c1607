// Registers the component types of the jumping game's shops.
#pragma once

namespace jumping {
void registerJumpingShops();
}
