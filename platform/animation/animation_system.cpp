// The animation phase: each live animator stepped in the order it woke.
#include <platform/animation/animation_system.h>
#include <platform/animation/animator.h>
#include <platform/animation/animator_controller.h>
#include <platform/content/asset_kinds.h>
#include <platform/core/component_registry.h>

#include <algorithm>

namespace tp {

// Keeps handles to the animators in the order they were added and steps them in that order on each
// animate() call. A handle whose animator is gone reads as empty: it is passed over in the loop
// and in the count, and erased after a pass or when a scene unloads. Registering makes the
// component and asset kind known, while installing gives one engine its system.
void AnimationSystem::add(Animator& animator) {
    animators_.emplace_back(&animator);
}

void AnimationSystem::animate(float dt) {
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        // By index and copied: an event may wake new animators, which grows the list.
        Animator* animator = animators_[i].get();
        if (animator && animator->isActiveAndEnabled())
            animator->step(dt);
    }
    // Erased after the loop, since removing entries inside it would shift the list and make the
    // index skip an animator.
    std::erase_if(animators_, [](const Handle<Animator>& h) { return !h; });
}

void AnimationSystem::sceneUnloaded() {
    std::erase_if(animators_, [](const Handle<Animator>& h) { return !h; });
}

int32_t AnimationSystem::animatorCount() const {
    return static_cast<int32_t>(
        std::count_if(animators_.begin(), animators_.end(), [](const auto& h) { return !!h; }));
}

void registerAnimation() {
    ComponentRegistry::instance().add<Animator>("Animator");
    registerAssetKind(
        AnimatorController::kAssetKind,
        {"animators", ".json", [](const std::filesystem::path& file, const std::string& shownName) {
             return std::shared_ptr<const void>(loadAnimatorController(file, shownName));
         }});
}

void installAnimation(Engine& engine) {
    if (!engine.system<AnimationSystem>())
        engine.addSystem<AnimationSystem>();
}

} // namespace tp
