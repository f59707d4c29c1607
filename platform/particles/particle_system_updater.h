// The system that steps every particle system and hands each play its seed.
#pragma once

#include <platform/core/engine.h>
#include <platform/core/handle.h>
#include <platform/maths/random.h>

#include <cstdint>
#include <vector>

namespace tp {

class ParticleSystem;

// Moves every active particle system in the animation phase by the scaled frame time, in the
// order they were activated. Also hands out the seeds that each play of a system starts from:
// one stream per engine, apart from the game's generator, so effects repeat run to run and
// never change what the game draws.
class ParticleSystemUpdater final : public EngineSystem {
public:
    static constexpr uint64_t kDefaultSeed = 0x5eed0f00d;

    explicit ParticleSystemUpdater(uint64_t seed = kDefaultSeed) : seeds_(seed) {}

    void add(ParticleSystem& system);
    void remove(const ParticleSystem& system);
    int32_t systemCount() const;

    uint64_t nextSeed();
    void reseed(uint64_t seed) { seeds_.reseed(seed); }

    void animate(float dt) override;
    // How many times a system was stepped; a stopped one is passed over.
    int64_t systemsStepped() const { return systemsStepped_; }

private:
    std::vector<Handle<ParticleSystem>> systems_;
    Random seeds_;
    int64_t systemsStepped_ = 0;
};

} // namespace tp
