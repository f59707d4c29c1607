// Holding the window's frames to a target rate, with frame times clamped.
#pragma once

#include <chrono>
#include <cstdint>

namespace tp {

// Holds frames to a target rate by sleeping out the rest of each frame; vsync, when the driver
// gives it, only shortens the sleep. Frame times are clamped so a stall (a breakpoint, a
// dragged window) does not arrive in the game as one huge step.
class FramePacer {
public:
    static constexpr float kMaxFrameTime = 0.1f;

    explicit FramePacer(int32_t targetFrameRate);

    // Ends the current frame: sleeps until its time is up, then starts the next. Returns the
    // length of the frame that ended, in seconds, at most kMaxFrameTime.
    float endFrame();
    // Starts the next frame now: the time since the last one (a pause) is not a frame's.
    void restart() { frameStart_ = Clock::now(); }
    // Follows what the game asks for (0 or less: keep the current rate).
    void setTargetFrameRate(int32_t targetFrameRate);
    float targetFrameTime() const { return std::chrono::duration<float>(period_).count(); }

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration period_;
    Clock::time_point frameStart_;
};

} // namespace tp
