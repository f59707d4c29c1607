// The enemy army's living units ordered nearest first, as the unit's targets.
#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_player_controller.h>
#include <battle/play/tavik_player_view.h>

#include <glm/geometric.hpp>

namespace battle {

// Rebuilds a unit's list of targets from the opposing army. This happens once at start and again
// on each call to UpdateOpponentList, which picks the army by the unit's side and hands it to
// orderTargets with the unit's position. The result replaces the hub's targetOpponentList as a
// snapshot, so later deaths and moves show up only after the next rebuild.
void TavikPlayerView::describe(tp::TypeDecl<TavikPlayerView>& d) {
    d.field("playerCommonView", &TavikPlayerView::playerCommonView)
        .field("nearestDistance", &TavikPlayerView::nearestDistance)
        .method("UpdateOpponentList", &TavikPlayerView::UpdateOpponentList);
}

void TavikPlayerView::start() {
    nearestDistance = -1;
    UpdateOpponentList();
}

void TavikPlayerView::UpdateOpponentList() {
    TavikCommonView* view = playerCommonView.get();
    if (!view)
        return;
    // Cleared before the hub is checked, so a unit without a player controller ends with no
    // targets instead of stale ones.
    view->targetOpponentList.clear();
    TavikController* hub = TavikController::get();
    if (!hub || !hub->playerController) {
        intendedOpponent_ = nullptr;
        return;
    }
    UnitList& army = view->isThisMainPlayer ? hub->playerController->OpponentArmy()
                                            : hub->playerController->PlayerArmy();
    intendedOpponent_ = &army;
    view->targetOpponentList = orderTargets(army, view->transform().position());
    nearestDistance = -1;
}

// Only entry 0 is placed by distance; the rest stays unsorted. Distances 5, 3, 4, 1 build up as 5,
// then 3 5, then 3 5 4, and end as 1 5 4 3.
UnitList orderTargets(const UnitList& army, const tp::Vec3& from) {
    UnitList targets;
    float nearest = -1;
    for (const auto& entry : army) {
        TavikCommonView* unit = entry.get();
        if (!unit || unit->isDead)
            continue;
        const float distance = glm::distance(unit->transform().position(), from);
        if (targets.empty()) {
            nearest = distance;
            targets.push_back(entry);
        } else if (nearest > distance && !targets.front().refersTo(unit)) {
            nearest = distance;
            targets.push_back(targets.front());
            targets.front() = entry;
        } else {
            targets.push_back(entry);
        }
    }
    return targets;
}

} // namespace battle
