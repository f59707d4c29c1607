// An engine with the particle updater, and systems configured before their object wakes (so
// playOnAwake starts them from the configuration the test chose).
#pragma once

#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/particles/particle_system.h>
#include <platform/particles/particle_system_updater.h>
#include <platform/particles/particles.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace tp::particle_tests {

constexpr float kFrame = 1.0f / 60;

// A world of its own; several may be made one after another to compare runs.
struct ParticleWorld {
    PreferenceStore prefs = PreferenceStore::inMemory();
    std::unique_ptr<Engine> engine;

    ParticleWorld() {
        registerParticles();
        engine = std::make_unique<Engine>(prefs, nullptr);
        installParticles(*engine);
    }

    ParticleSystem& makeSystem(const std::function<void(ParticleSystem&)>& setup,
                               GameObject* parent = nullptr) {
        GameObject& object = engine->createObject("Effect", parent);
        object.setActive(false);
        auto& system = object.addComponent<ParticleSystem>();
        setup(system);
        object.setActive(true);
        return system;
    }

    // Whole frames of 1/60 s until about `seconds` more have passed.
    void run(double seconds) {
        const auto frames = static_cast<int32_t>(std::lround(seconds / kFrame));
        for (int32_t i = 0; i < frames; ++i)
            engine->runFrame(kFrame);
    }
};

class ParticleTest : public ::testing::Test {
protected:
    ParticleWorld world;
    Engine& engine = *world.engine;

    ParticleSystem& makeSystem(const std::function<void(ParticleSystem&)>& setup,
                               GameObject* parent = nullptr) {
        return world.makeSystem(setup, parent);
    }
    void run(double seconds) { world.run(seconds); }
};

} // namespace tp::particle_tests
