// The engine layer's modules, as the program registers them and installs them on a run.
#pragma once

#include <memory>

namespace tp {

class AudioOutput;
class Engine;

// The engine layer's component types and asset kinds, registered once per process.
void registerPlatformModules();
// The engine layer's systems for one run of the application; sounds go to audioOutput (none
// is heard headless, where it is null).
void installPlatformModules(Engine& engine, std::unique_ptr<AudioOutput> audioOutput);

} // namespace tp
