// The desktop front end's part of the program. A build without it (TWINPLAY_DESKTOP=OFF) links
// desktop_absent.cpp instead, and runs headless only.
#pragma once

#include <cstdint>

namespace tp {

class ContentLibrary;
struct RunOptions;

// The front end's own component types; called with the engine layer's.
void registerDesktopModules();
// Plays in a window (or offscreen with no display); the exit code of the program.
int runDesktop(const RunOptions& options, ContentLibrary& content, int32_t firstScene);

} // namespace tp
