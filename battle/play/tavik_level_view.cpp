// A built level's opponent places, its first free cell and its highest generation of a kind.
#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_grid_view.h>
#include <battle/play/tavik_level_view.h>
#include <battle/play/tavik_marge_controller.h>
#include <platform/core/log.h>
#include <platform/particles/particle_system.h>

#include <algorithm>
#include <array>
#include <limits>

namespace battle {

namespace {

// The kinds a full board can upgrade.
constexpr std::array<const char*, 2> kUpgradeKinds{"sword", "archar"};

} // namespace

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
    // A negative index is caught before the cast, which would turn it into a huge size_t.
    const tp::GameObject* spot =
        spots && index >= 0 ? spots->child(static_cast<size_t>(index)) : nullptr;
    if (!spot) {
        tp::logError(tp::describeOwner(this) + ": no opponent spot " + std::to_string(index));
        return {0, 0, 0};
    }
    // Relative to the spot's parent, not a world position, so it fits only a unit placed in a
    // matching local space.
    return spot->transform().localPosition();
}

// Searches in gridList order, so the board fills from the lowest child index. Null cells are
// passed over and do not count as free.
TavikGridView* TavikLevelView::GetAnEmptyGrid() const {
    for (const auto& cell : gridList)
        if (TavikGridView* grid = cell.get(); grid && !grid->currentStandingPlayer)
            return grid;
    return nullptr;
}

// Returns 0 both when the kind is absent and when its best unit is generation 0, so the result
// cannot tell whether the kind is on the board. Swords of generation 0, 2 and 1 give 2, whatever
// the other kinds hold.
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

// Works in two passes: the first looks for a pair that can still merge, of any kind and not just
// unitID; the second picks the cell to upgrade. The caller has to make sure the board is full, as
// empty cells are simply skipped here.
TavikGridView* TavikLevelView::GridNotMerge(const std::string& unitID) const {
    for (size_t i = 0; i < gridList.size(); ++i) {
        const TavikGridView* first = gridList[i].get();
        const TavikCommonView* a = first ? first->currentStandingPlayer.get() : nullptr;
        if (!a)
            continue;
        // Starting at i + 1 compares each pair once and never a unit with itself.
        for (size_t j = i + 1; j < gridList.size(); ++j) {
            const TavikGridView* second = gridList[j].get();
            const TavikCommonView* b = second ? second->currentStandingPlayer.get() : nullptr;
            if (!b || a->thisUnitData.unitID != b->thisUnitData.unitID ||
                a->thisUnitData.unitCurrentGeneration != b->thisUnitData.unitCurrentGeneration)
                continue;
            // A matching pair blocks the upgrade only below its top generation. With a highest
            // generation of 5, two swords at 3 return nullptr, while two at 5 let the search go
            // on. A kind without a catalogue entry yields -1 and so never blocks.
            if (a->thisUnitData.unitCurrentGeneration <
                catalogueHighestGeneration(a->thisUnitData.unitID))
                return nullptr;
        }
    }

    for (const char* kind : kUpgradeKinds) {
        if (unitID != kind)
            continue;
        TavikGridView* lowest = nullptr;
        // Starts above any real generation, so the first unit of the kind is taken.
        int32_t lowestGeneration = std::numeric_limits<int32_t>::max();
        for (const auto& entry : gridList) {
            TavikGridView* cell = entry.get();
            const TavikCommonView* unit = cell ? cell->currentStandingPlayer.get() : nullptr;
            if (!unit || unit->thisUnitData.unitID != unitID)
                continue;
            // The strict comparison keeps the earlier cell on a tie: swords at 3, 1, 2 and 1, all
            // unable to merge, would yield the second cell.
            if (unit->thisUnitData.unitCurrentGeneration < lowestGeneration) {
                lowestGeneration = unit->thisUnitData.unitCurrentGeneration;
                lowest = cell;
            }
        }
        return lowest;
    }
    return nullptr;
}

} // namespace battle
