// Frames of a menu already on screen, still or with one of its texts given a new value each.
#pragma once

#include <platform/core/engine.h>
#include <platform/ui/graphic.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace bench {

inline void runMenuFrames(benchmark::State& state, tp::Engine& world, tp::Text* changing,
                          bool changeText) {
    constexpr float kFrame = 1.0f / 60;
    if (changeText && !changing) {
        state.SkipWithError("the menu shows no text");
        return;
    }
    int32_t value = 0;
    for (auto _ : state) {
        if (changeText)
            changing->setText(std::to_string(++value));
        world.runFrame(kFrame);
    }
}

} // namespace bench
