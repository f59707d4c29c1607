// The pooled effects switch their object off once their particle systems have stopped.
#include <framework/utilities/particle_effects.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>
#include <platform/particles/particle_system.h>

#include <algorithm>

namespace framework {

// Two components that poll particle systems each frame and switch their own object off once these
// have stopped, which is the state a pool looks for. One finds a single system on its object at
// start; the other plays a configured list on every enable.
void ParticleEffect::start() {
    system_ = gameObject().getComponent<tp::ParticleSystem>();
    if (!system_)
        tp::logError(tp::describeOwner(this) + ": no ParticleSystem on its object");
}

void ParticleEffect::update() {
    if (system_ && system_->isStopped())
        gameObject().setActive(false);
}

void ParticleEffects::describe(tp::TypeDecl<ParticleEffects>& d) {
    d.field("ps", &ParticleEffects::ps);
}

void ParticleEffects::onEnable() {
    for (const auto& system : ps)
        if (system)
            system->play();
}

void ParticleEffects::update() {
    // A missing system counts as stopped, so an empty list switches the object off at the first
    // update.
    const bool allStopped = std::all_of(
        ps.begin(), ps.end(), [](const auto& system) { return !system || system->isStopped(); });
    if (allStopped)
        gameObject().setActive(false);
}

} // namespace framework
