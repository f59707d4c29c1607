// The frame rate the game asks the front end for.
#pragma once

#include <cstdint>

namespace tp {

// The frame rate the game asks the front end for. The desktop loop reads it each frame; the
// headless driver steps fixed frames and ignores it. A new run of the application forgets it.
class TargetFrameRate {
public:
    static constexpr int32_t kPlatformDefault = -1;

    static int32_t get();
    // 0 or less asks for the platform's default pacing.
    static void set(int32_t fps);
};

} // namespace tp
