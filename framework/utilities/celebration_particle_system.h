// Celebration bursts played in turn from a pool of particle systems.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

#include <vector>

namespace tp {
class ParticleSystem;
}

namespace framework {

// Plays celebration bursts from a pool of particle systems, about one every
// maxWaitForNextParticle seconds, each at a random local spot; a finished burst switches its
// object off for reuse. After Disable no burst starts, and the object switches itself off once
// every burst has finished.
class CelebrationParticleSystem : public tp::Component {
public:
    std::vector<tp::Handle<tp::ParticleSystem>> particleSystems;
    float maxWaitForNextParticle = 1;
    float minRandomXRange = -1;
    float maxRandomXRange = 1;
    float minRandomYRange = 0;
    float maxRandomYRange = 2;

    static void describe(tp::TypeDecl<CelebrationParticleSystem>& d);

    // Starts the wind-down; reactivating the object does not undo it.
    void Disable();

    float timer() const { return nextParticleTimer; }
    bool disabling() const { return isDisabling; }

    void update() override;

private:
    void playBurst();

    float nextParticleTimer = 0;
    bool isDisabling = false;
};

} // namespace framework
