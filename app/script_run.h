// A scenario script's run: headless, or shown in a window that the caller lends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace tp {

class ContentLibrary;
class Engine;
struct RunOptions;

// What a window adds to a script's run; empty members: headless.
struct ScriptWindow {
    std::function<void(Engine& engine)> installOn;
    std::function<bool(Engine& engine, float dt)> runFrame; // false: the window was closed
    std::filesystem::path outputFolder;                     // where the script's screenshots go
};

// Runs the script of options (none: only --frames); the exit code of the program. Headless and
// shown in the window, the same frames run, so the two play alike.
int runScript(const RunOptions& options, ContentLibrary& content, int32_t firstScene,
              const ScriptWindow& window = {});

} // namespace tp
