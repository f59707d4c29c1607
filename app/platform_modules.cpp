#include <app/platform_modules.h>
#include <platform/animation/animation_system.h>
#include <platform/audio/audio.h>
#include <platform/core/engine.h>
#include <platform/input/collider_pointer.h>
#include <platform/particles/particles.h>
#include <platform/physics/physics_system.h>
#include <platform/tween/tween_system.h>
#include <platform/ui/ui.h>

namespace tp {

void registerPlatformModules() {
    registerAnimation();
    registerParticles();
    registerAudio();
    registerUi();
    registerPhysics();
}

void installPlatformModules(Engine& engine) {
    installPhysics(engine);
    engine.addSystem<TweenSystem>();
    installAnimation(engine);
    installParticles(engine);
    installAudio(engine);
    installUi(engine);
    installColliderPointer(engine);
}

} // namespace tp
