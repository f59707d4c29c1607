// The engine layer's modules in the order a run needs them registered and installed.
#include <app/desktop_run.h>
#include <app/platform_modules.h>
#include <platform/animation/animation_system.h>
#include <platform/audio/audio.h>
#include <platform/core/engine.h>
#include <platform/input/collider_pointer.h>
#include <platform/particles/particles.h>
#include <platform/physics/physics_system.h>
#include <platform/render/canvas/render_canvas.h>
#include <platform/render/render.h>
#include <platform/services/main_thread_queue.h>
#include <platform/tween/tween_system.h>
#include <platform/ui/ui.h>

namespace tp {

void registerPlatformModules() {
    registerAnimation();
    registerParticles();
    registerAudio();
    registerUi();
    registerPhysics();
    registerRender();
    registerRenderCanvas();
    registerDesktopModules();
}

void installPlatformModules(Engine& engine, std::unique_ptr<AudioOutput> audioOutput) {
    // First, so outside services' answers are in before the frame's input and updates.
    installMainThreadQueue(engine);
    installPhysics(engine);
    engine.addSystem<TweenSystem>();
    installAnimation(engine);
    installParticles(engine);
    installAudio(engine, std::move(audioOutput));
    installUi(engine);
    installColliderPointer(engine);
}

} // namespace tp
