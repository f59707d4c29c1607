#pragma once

// Registers the component types of the jumping game's shops.

namespace jumping {
void registerJumpingShops();
}
