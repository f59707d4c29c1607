// The system that steps every animator once a frame.
#pragma once

#include <platform/core/engine.h>
#include <platform/core/handle.h>

#include <cstdint>
#include <vector>

namespace tp {

class Animator;

// Steps every live animator that is active and enabled, in the order they woke, in the
// animation phase with the scaled frame time (time scale 0 freezes them). Animators join at
// their wake; one woken during the phase (made by an event) takes its first step next frame.
class AnimationSystem final : public EngineSystem {
public:
    void add(Animator& animator);
    void animate(float dt) override;
    void sceneUnloaded() override;
    // Live animators known to the system, disabled ones included.
    int32_t animatorCount() const;

private:
    std::vector<Handle<Animator>> animators_;
};

// Registers the Animator component and the "animator" asset kind; safe to call twice.
void registerAnimation();
// Adds the AnimationSystem to the engine, once.
void installAnimation(Engine& engine);

} // namespace tp
