// The registration of the jumping round's component types.
#pragma once

namespace jumping {

// Registers every component type of the jumping round; safe to call twice.
void registerJumpingRound();

} // namespace jumping
