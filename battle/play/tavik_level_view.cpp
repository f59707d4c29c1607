#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_grid_view.h>
#include <battle/play/tavik_level_view.h>
#include <platform/core/log.h>
#include <platform/particles/particle_system.h>

#include <algorithm>

namespace battle {

void TavikLevelView::OpponentSetting::describe(tp::TypeDecl<OpponentSetting>& d) {
    d.field("UnitID", &OpponentSetting::UnitID)
        .field("OpponentLevel", &OpponentSetting::OpponentLevel)
        .field("PositionIndex", &OpponentSetting::PositionIndex);
}

void TavikLevelView::describe(tp::TypeDecl<TavikLevelView>& d) {
    d.field("gridList", &TavikLevelView::gridList)
        .field("opponentList", &TavikLevelView::opponentList)
        .field("playerGridHolder", &TavikLevelView::playerGridHolder)
        .field("winParticle", &TavikLevelView::winParticle)
        .field("opponentSettingList", &TavikLevelView::opponentSettingList)
        .field("OpponentHolder", &TavikLevelView::OpponentHolder)
        .field("EnvHolder", &TavikLevelView::EnvHolder)
        .field("PlayPositionHolder", &TavikLevelView::PlayPositionHolder)
        .field("opponentPositionVector3", &TavikLevelView::opponentPositionVector3)
        .field("EnvType", &TavikLevelView::EnvType);
}

tp::Vec3 TavikLevelView::GetOpponentPosition(int32_t index) const {
    const tp::GameObject* spots = opponentPositionVector3.get();
    const tp::GameObject* spot =
        spots && index >= 0 ? spots->child(static_cast<size_t>(index)) : nullptr;
    if (!spot) {
        tp::logError("TavikLevelView: no opponent spot " + std::to_string(index));
        return {0, 0, 0};
    }
    return spot->transform().localPosition();
}

TavikGridView* TavikLevelView::GetAnEmptyGrid() const {
    for (const auto& cell : gridList)
        if (TavikGridView* grid = cell.get(); grid && !grid->currentStandingPlayer)
            return grid;
    return nullptr;
}

int32_t TavikLevelView::CurrentMaxCharacterLevel(const std::string& unitID) const {
    int32_t highest = 0;
    for (const auto& cell : gridList) {
        const TavikGridView* grid = cell.get();
        const TavikCommonView* unit = grid ? grid->currentStandingPlayer.get() : nullptr;
        if (unit && unit->thisUnitData.unitID == unitID)
            highest = std::max(highest, unit->thisUnitData.unitCurrentGeneration);
    }
    return highest;
}

} // namespace battle
