// The battle hub: every battle class reaches the scene's controllers through `self`.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

namespace battle {

class TavikGameController;
class TavikCameraController;
class TavikLevelController;
class TavikPlayerController;
class TavikMargeController;
class TavikParticleController;

class TavikController final : public tp::Component {
public:
    // Registered at creation when no live hub is registered.
    static inline tp::Handle<TavikController> self;

    tp::Handle<TavikGameController> gameController;
    tp::Handle<TavikCameraController> cameraController;
    tp::Handle<TavikLevelController> levelController;
    tp::Handle<TavikPlayerController> playerController;
    tp::Handle<TavikMargeController> margeController;
    tp::Handle<TavikParticleController> particleController;

    static void describe(tp::TypeDecl<TavikController>& d);
    void awake() override;

    // The live hub, or nullptr (a destroyed hub counts as none).
    static TavikController* get() { return self.get(); }

    // The live hub's controllers; nullptr without a live hub or that controller.
    static TavikGameController* game() { return part(&TavikController::gameController); }
    static TavikCameraController* camera() { return part(&TavikController::cameraController); }
    static TavikLevelController* level() { return part(&TavikController::levelController); }
    static TavikPlayerController* players() { return part(&TavikController::playerController); }
    static TavikMargeController* catalogue() { return part(&TavikController::margeController); }
    static TavikParticleController* particles() {
        return part(&TavikController::particleController);
    }

private:
    template <class T>
    static T* part(tp::Handle<T> TavikController::*member) {
        TavikController* hub = get();
        return hub ? (hub->*member).get() : nullptr;
    }
};

} // namespace battle
