// Registering the particle system type and installing its updater.
#include <platform/core/component_registry.h>
#include <platform/core/engine.h>
#include <platform/particles/particle_system.h>
#include <platform/particles/particle_system_updater.h>
#include <platform/particles/particles.h>

namespace tp {

void registerParticles() {
    ComponentRegistry::instance().add<ParticleSystem>("ParticleSystem");
}

void installParticles(Engine& engine) {
    if (!engine.system<ParticleSystemUpdater>())
        engine.addSystem<ParticleSystemUpdater>();
}

} // namespace tp
