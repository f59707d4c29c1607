// An engine with audio, tweens and particles, and object templates made in code.
#pragma once

#include <framework/services/framework_services.h>
#include <framework/utilities/utilities.h>
#include <platform/audio/audio.h>
#include <platform/audio/audio_listener.h>
#include <platform/audio/audio_output.h>
#include <platform/audio/audio_source.h>
#include <platform/audio/audio_system.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/process_statics.h>
#include <platform/particles/particles.h>
#include <platform/prefs/preference_store.h>
#include <platform/tween/tween_system.h>

#include <gtest/gtest.h>
#include <tests/support/code_templates.h>
#include <tests/support/silent_clip.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace framework::test {

using tp::test_support::CodeTemplates;
using tp::test_support::silentClip;

// Builds a fresh engine for each test and clears the process-wide statics before and after it. The
// constructor registers the component types, resets the statics, then installs audio, particles
// and tweens on the engine. Tests add sources, let time pass with run() and read the outcome from
// components or preferences. The destructor drops the engine before the last reset, so components
// being destroyed still find the state they used.
class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() {
        tp::registerAudio();
        tp::registerParticles();
        registerFrameworkUtilities();
        registerFrameworkServices();
        tp::ProcessStatics::resetAll();
        tp::installAudio(*engine);
        tp::installParticles(*engine);
        engine->addSystem<tp::TweenSystem>();
    }
    ~ServicesTest() override {
        engine.reset();
        tp::ProcessStatics::resetAll();
    }

    // Frames of `frame` seconds until about `seconds` have passed.
    void run(double seconds, float frame = 1.0f / 64) {
        // Rounds to the nearest whole frame: run(0.5) at 1/64 gives 32 frames. 1/64 is exact in
        // binary, so the summed time gathers no rounding error.
        const auto frames = static_cast<int32_t>(std::lround(seconds / frame));
        for (int32_t i = 0; i < frames; ++i)
            engine->runFrame(frame);
    }

    // An inactive-by-default source (it plays only when told) holding a clip of `seconds`.
    tp::AudioSource& addSource(tp::GameObject& object, double seconds = 10) {
        auto& source = object.addComponent<tp::AudioSource>();
        source.playOnAwake = false;
        source.clip = silentClip(object.name() + "-clip", seconds);
        return source;
    }

    tp::NullAudioOutput& output() {
        return static_cast<tp::NullAudioOutput&>(engine->system<tp::AudioSystem>()->output());
    }

    // Declared before the engine, which gets a pointer to it and also uses the store below.
    // Members are destroyed in reverse order, so both outlive the engine.
    CodeTemplates templates;
    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();
    std::unique_ptr<tp::Engine> engine = std::make_unique<tp::Engine>(prefs, &templates);
};

} // namespace framework::test
