// Sleeping out the rest of each frame, and the length of the frame that ended.
#include <platform/desktop/frame_pacer.h>

#include <algorithm>
#include <thread>

namespace tp {

// Rates below 1 count as 1, which avoids dividing by zero. A rate of 60 gives a period of about
// 16.7 ms.
FramePacer::FramePacer(int32_t targetFrameRate)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / std::max(targetFrameRate, 1)))),
      frameStart_(Clock::now()) {}

void FramePacer::setTargetFrameRate(int32_t targetFrameRate) {
    if (targetFrameRate > 0)
        period_ = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / targetFrameRate));
}

float FramePacer::endFrame() {
    const Clock::time_point due = frameStart_ + period_;
    if (Clock::now() < due)
        std::this_thread::sleep_until(due);
    const Clock::time_point now = Clock::now();
    const float length = std::chrono::duration<float>(now - frameStart_).count();
    // The next frame is timed from now and not from due, so a late frame is not caught up. After a
    // 0.5 s stall the caller gets 0.1.
    frameStart_ = now;
    return std::min(length, kMaxFrameTime);
}

} // namespace tp
