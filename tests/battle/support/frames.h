// Runs an engine for a count of frames of one length.
#pragma once

#include <platform/core/engine.h>

#include <cstdint>

namespace battle::test {

inline void runFrames(tp::Engine& engine, float frame, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        engine.runFrame(frame);
}

} // namespace battle::test
