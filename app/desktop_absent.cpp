// The program built without the desktop front end: only the headless run is there.
#include <app/desktop_run.h>

#include <iostream>

namespace tp {

void registerDesktopModules() {}

int runDesktop(const RunOptions&, ContentLibrary&, int32_t) {
    std::cerr << "twinplay: this build has no window (built with TWINPLAY_DESKTOP=OFF); "
                 "run it with --headless\n";
    return 2;
}

} // namespace tp
