// The framework's utility components by their content names, and the statics a new run resets.
#include <framework/utilities/actions.h>
#include <framework/utilities/billboard.h>
#include <framework/utilities/button_sprite.h>
#include <framework/utilities/celebration_particle_system.h>
#include <framework/utilities/character_movement.h>
#include <framework/utilities/colors.h>
#include <framework/utilities/dont_destroy.h>
#include <framework/utilities/fading.h>
#include <framework/utilities/fps_handler.h>
#include <framework/utilities/gravity.h>
#include <framework/utilities/kinematic_velocity.h>
#include <framework/utilities/object_pool.h>
#include <framework/utilities/particle_effects.h>
#include <framework/utilities/scroll_rect_snap.h>
#include <framework/utilities/scroll_snap_layout_group.h>
#include <framework/utilities/spinners.h>
#include <framework/utilities/swipe_gesture.h>
#include <framework/utilities/utilities.h>
#include <framework/utilities/vertical_scroll_grid_layout_group.h>
#include <platform/core/component_registry.h>
#include <platform/core/process_statics.h>

namespace framework {

// Makes the utility components known to the registry under fixed names and hooks up the clearing
// of their static data. The first call does both jobs, and later calls find them done and change
// nothing. The reset itself runs later, when ProcessStatics calls the stored function.
void registerFrameworkUtilities() {
    // A local static is initialised once, even if several threads arrive together, so neither the
    // registrations nor the reset hook is added twice.
    static const bool done = [] {
        auto& registry = tp::ComponentRegistry::instance();
        // The string is the name a component is looked up by, separate from the C++ type, so
        // renaming a class must leave its string as it is.
        registry.add<Actions>("Actions");
        registry.add<DontDestroy>("DontDestroy");
        registry.add<FPSHandler>("FPSHandler");
        registry.add<Billboard>("Billboard");
        registry.add<ButtonSprite>("ButtonSprite");
        registry.add<CelebrationParticleSystem>("CelebrationParticleSystem");
        registry.add<SimpleRotation>("SimpleRotation");
        registry.add<XRotation>("XRotation");
        registry.add<YRotation>("YRotation");
        registry.add<ZRotation>("ZRotation");
        registry.add<KinematicVelocity>("KinematicVelocity");
        registry.add<Gravity>("Gravity");
        registry.add<CharacterMovement>("CharacterMovement");
        registry.add<Fading>("Fading");
        registry.add<SwipeGesture>("SwipeGesture");
        registry.add<ObjectPool>("ObjectPool");
        registry.add<ParticleEffect>("ParticleEffect");
        registry.add<ParticleEffects>("ParticleEffects");
        registry.add<ScrollSnapLayoutGroup>("ScrollSnapLayoutGroup");
        registry.add<Colors>("Colors");
        registry.add<ScrollRectSnap>("ScrollRectSnap");
        registry.add<VerticalScrollGridLayoutGroup>("VerticalScrollGridLayoutGroup");

        // These statics belong to the process and not to a scene object, so they would carry over
        // into the next run. Clearing OnSwipe also drops its subscribers, and SwipeGesture then
        // stays idle until someone subscribes again.
        tp::ProcessStatics::onReset([] {
            DontDestroy::Instance = nullptr;
            FPSHandler::currentFps = 0;
            SwipeGesture::OnSwipe.clear();
        });
        return true;
    }();
    (void)done;
}

} // namespace framework
