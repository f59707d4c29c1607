/*
 * Plays an application for a set number of fixed-length frames, tapping the screen's centre on
 * planned frames and saving screenshots at a regular interval. The front end's run() drives the
 * loop, and all the work happens in its afterFrame callback, while the finished frame is still in
 * the back buffer. The result is the number of images actually written.
 */
#include <platform/core/application.h>
#include <platform/core/engine.h>
#include <platform/desktop/desktop_front_end.h>
#include <platform/desktop/offscreen_demo.h>

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace tp {

namespace {

// Pads to four digits so that names sort in frame order: frame 7 becomes frame-0007.png.
std::filesystem::path framePath(const std::filesystem::path& folder, int64_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%04lld.png", static_cast<long long>(frame));
    return folder / name;
}

} // namespace

int32_t runOffscreenDemo(DesktopFrontEnd& frontEnd, Application& app, const DemoPlan& plan) {
    // With an error code the call does not throw; a folder that could not be made shows up later
    // as failed writes.
    std::error_code made;
    std::filesystem::create_directories(plan.folder, made);
    int32_t written = 0;
    auto isTapFrame = [&](int64_t frame) {
        return std::find(plan.tapFrames.begin(), plan.tapFrames.end(), frame) !=
               plan.tapFrames.end();
    };

    DesktopRunOptions options;
    options.frames = plan.frames;
    options.fixedFrames = true;
    // For a tap on frame 10, the press is queued after frame 9 and the release after frame 10, so
    // frame 11 sees the release.
    options.afterFrame = [&](Engine& engine, int64_t frame) {
        InputState& input = engine.input();
        const Vec2 centre{static_cast<float>(input.screenWidth()) / 2,
                          static_cast<float>(input.screenHeight()) / 2};
        // Queued now, seen by the next frame.
        if (isTapFrame(frame + 1))
            input.queuePointer(PointerAction::Down, centre);
        else if (isTapFrame(frame))
            input.queuePointer(PointerAction::Up, centre);
        // The first test also guards the remainder against zero. Frames count from 1, so an
        // interval of 30 saves frames 30, 60 and so on.
        if (plan.screenshotEvery > 0 && frame % plan.screenshotEvery == 0) {
            const auto file = framePath(plan.folder, frame);
            ScreenCapturer* capturer = engine.screenCapturer();
            if (capturer && capturer->savePng(file))
                ++written;
            else
                std::cerr << "twinplay: cannot write " << file.string() << '\n';
        }
        return true;
    };
    frontEnd.run(app, options);
    return written;
}

} // namespace tp
