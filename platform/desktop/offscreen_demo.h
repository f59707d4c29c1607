#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tp {

class Application;
class DesktopFrontEnd;

// A short unattended play of a game: frames of 1/60 s, taps at the screen's centre, a PNG
// every so often. Shown when there is no display to play on.
struct DemoPlan {
    int32_t frames = 300;
    int32_t screenshotEvery = 60;
    std::vector<int32_t> tapFrames{90, 150, 210, 270}; // press on these, release the next
    std::filesystem::path folder;
};

// Plays the plan, writing <folder>/frame-NNNN.png (the folder is made if need be). Returns the
// count of PNGs written; a PNG that cannot be written is reported on stderr.
int32_t runOffscreenDemo(DesktopFrontEnd& frontEnd, Application& app, const DemoPlan& plan);

} // namespace tp
