// The bursts' timer, their random spots, and the wind-down that ends them.
#include <framework/utilities/celebration_particle_system.h>
#include <platform/core/engine.h>
#include <platform/maths/random.h>
#include <platform/particles/particle_system.h>

#include <limits>

namespace framework {

// Runs a pool in which an inactive object marks a free system. Each update first frees the systems
// that have stopped, then either starts one burst or advances the timer, and during the wind-down
// checks whether the whole pool is idle. Disable only sets a flag, which update acts on.
void CelebrationParticleSystem::describe(tp::TypeDecl<CelebrationParticleSystem>& d) {
    using C = CelebrationParticleSystem;
    d.field("particleSystems", &C::particleSystems)
        .field("maxWaitForNextParticle", &C::maxWaitForNextParticle)
        .field("minRandomXRange", &C::minRandomXRange)
        .field("maxRandomXRange", &C::maxRandomXRange)
        .field("minRandomYRange", &C::minRandomYRange)
        .field("maxRandomYRange", &C::maxRandomYRange)
        .method("Disable", &C::Disable);
}

void CelebrationParticleSystem::Disable() {
    isDisabling = true;
}

void CelebrationParticleSystem::update() {
    if (particleSystems.empty())
        return;
    // Done before the burst below, so a system that stopped can be played again in the same frame.
    for (const auto& system : particleSystems)
        if (system && system->gameObject().activeSelf() && system->isStopped())
            system->gameObject().setActive(false);

    // The timer counts in waits, not seconds: with a wait of 2 and frames of 0.5 s it grows by
    // 0.25, passes 1 on the fifth frame and bursts on the sixth. It restarts even when every
    // system was busy and nothing played.
    if (nextParticleTimer > 1 && !isDisabling) {
        playBurst();
        nextParticleTimer = 0;
    } else {
        // A wait of 0 or less bursts every other frame rather than never (0 / 0).
        const float dt = tp::Time::deltaTime();
        nextParticleTimer += maxWaitForNextParticle > 0 ? dt / maxWaitForNextParticle
                                                        : std::numeric_limits<float>::infinity();
    }

    if (isDisabling) {
        // One system still active is enough to put off the switch-off until a later frame.
        for (const auto& system : particleSystems)
            if (system && system->gameObject().activeSelf())
                return;
        gameObject().setActive(false);
    }
}

void CelebrationParticleSystem::playBurst() {
    for (const auto& system : particleSystems) {
        if (!system || system->gameObject().activeSelf())
            continue;
        tp::GameObject& object = system->gameObject();
        // Activated before it is placed and played; since activation can run other code, the
        // handle is tested again before play.
        object.setActive(true);
        const float x = tp::processRandom().range(minRandomXRange, maxRandomXRange);
        const float y = tp::processRandom().range(minRandomYRange, maxRandomYRange);
        object.transform().setLocalPosition(tp::Vec3(x, y, 0));
        if (system)
            system->play();
        // One burst per call: the first free system in list order is taken.
        return;
    }
}

} // namespace framework
