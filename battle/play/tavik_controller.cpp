// The hub's declaration, and its registration as the live hub.
#include <battle/play/tavik_camera_controller.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_game_controller.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/play/tavik_marge_controller.h>
#include <battle/play/tavik_particle_controller.h>
#include <battle/play/tavik_player_controller.h>

namespace battle {

// Publishes the hub's controller handles under their field names and registers a hub in the static
// slot through which battle code reaches those controllers.
void TavikController::describe(tp::TypeDecl<TavikController>& d) {
    d.field("gameController", &TavikController::gameController)
        .field("cameraController", &TavikController::cameraController)
        .field("levelController", &TavikController::levelController)
        .field("playerController", &TavikController::playerController)
        .field("margeController", &TavikController::margeController)
        .field("particleController", &TavikController::particleController);
}

void TavikController::awake() {
    // A live hub keeps the slot, so a second one changes nothing; a destroyed hub counts as none,
    // which lets the hub of a reloaded scene take over.
    if (!self)
        self = this;
}

} // namespace battle
