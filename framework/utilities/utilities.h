// The framework's animation tasks, scene utility components and snap-scroll lists.
#pragma once

namespace framework {

// Registers every component type of this library and the reset of its statics; safe to call
// twice.
void registerFrameworkUtilities();

} // namespace framework
