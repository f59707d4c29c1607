#pragma once

namespace tp {

class Engine;

// The engine layer's component types and asset kinds, registered once per process.
void registerPlatformModules();
// The engine layer's systems for one run of the application.
void installPlatformModules(Engine& engine);

} // namespace tp
