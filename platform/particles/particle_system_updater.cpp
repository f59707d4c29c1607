// The list of active particle systems, stepped in order.
#include <platform/particles/particle_system.h>
#include <platform/particles/particle_system_updater.h>

#include <algorithm>

namespace tp {

void ParticleSystemUpdater::add(ParticleSystem& system) {
    remove(system);
    systems_.emplace_back(&system);
}

void ParticleSystemUpdater::remove(const ParticleSystem& system) {
    std::erase_if(systems_, [&](const Handle<ParticleSystem>& h) { return h.refersTo(&system); });
}

int32_t ParticleSystemUpdater::systemCount() const {
    return static_cast<int32_t>(
        std::count_if(systems_.begin(), systems_.end(), [](const auto& h) { return bool(h); }));
}

uint64_t ParticleSystemUpdater::nextSeed() {
    const uint64_t high = seeds_.nextU32();
    return high << 32 | seeds_.nextU32();
}

void ParticleSystemUpdater::animate(float dt) {
    std::erase_if(systems_, [](const Handle<ParticleSystem>& h) { return !h; });
    if (dt <= 0)
        return;
    // Most systems sit stopped, and a step leaves a stopped system as it is.
    for (const auto& handle : systems_)
        if (ParticleSystem* system = handle.get();
            system && !system->isStopped() && system->isActiveAndEnabled()) {
            ++systemsStepped_;
            system->simulate(dt);
        }
}

} // namespace tp
