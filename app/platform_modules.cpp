#include <app/platform_modules.h>
#include <platform/core/engine.h>
#include <platform/tween/tween_system.h>

namespace tp {

void registerPlatformModules() {}

void installPlatformModules(Engine& engine) {
    engine.addSystem<TweenSystem>();
}

} // namespace tp
