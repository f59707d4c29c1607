// Registers every component type of the jumping game: the round, the levels and the services.
#pragma once

namespace jumping {
void registerJumpingServices();
}
