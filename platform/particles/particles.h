// The particle library's part of a run: its component type and its updater.
#pragma once

namespace tp {

class Engine;

// Registers the ParticleSystem component type; safe to call again.
void registerParticles();
// Adds the ParticleSystemUpdater; before a scene loads, so its systems find it when activated.
void installParticles(Engine& engine);

} // namespace tp
