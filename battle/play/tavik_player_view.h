// Target choice: the enemy army's living units, the nearest first.
#pragma once

#include <battle/play/battle_refs.h>
#include <platform/core/component.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>

namespace battle {

class TavikPlayerView final : public tp::Component {
public:
    tp::Handle<TavikCommonView> playerCommonView;
    float nearestDistance = -1;

    static void describe(tp::TypeDecl<TavikPlayerView>& d);
    void start() override;

    void UpdateOpponentList();
    // The army the last rebuild read (OpponentArmy for a player unit, PlayerArmy for an
    // opponent); nullptr before the first rebuild.
    const UnitList* intendedOpponent() const { return intendedOpponent_; }

private:
    const UnitList* intendedOpponent_ = nullptr;
};

// The rebuild itself, on plain positions, for the fight loop and the tests: `army` in order,
// living units only; entry 0 the nearest, ties to the earlier unit, each displaced nearest
// moved to the end.
UnitList orderTargets(const UnitList& army, const tp::Vec3& from);

} // namespace battle
