// The hub's level and player controllers and a board cell, or a throw when absent.
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_level_view.h>

#include <tests/battle/support/hub_scene.h>

#include <stdexcept>
#include <string>

namespace battle::test {

TavikLevelController& hubLevel() {
    return *TavikController::get()->levelController;
}

TavikPlayerController& hubPlayers() {
    return *TavikController::get()->playerController;
}

TavikGridView& boardCell(const TavikLevelController& level, int32_t index) {
    TavikLevelView* view = level.currentLevelView.get();
    if (!view || static_cast<size_t>(index) >= view->gridList.size() ||
        !view->gridList[static_cast<size_t>(index)])
        throw std::runtime_error("no cell " + std::to_string(index));
    return *view->gridList[static_cast<size_t>(index)];
}

} // namespace battle::test
