// The unit catalogue's declaration and its lookups by kind.
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_marge_controller.h>
#include <platform/core/engine.h>
#include <platform/prefs/preference_store.h>

#include <algorithm>

namespace battle {

namespace {

// Both price lookups read the chart at the level number clamped to 0..20.
constexpr int32_t kLastPricedLevel = 20;

} // namespace

void margeGen::describe(tp::TypeDecl<margeGen>& d) {
    d.field("unitID", &margeGen::unitID)
        .field("priceIncrementDelta", &margeGen::priceIncrementDelta)
        .field("unitGenList", &margeGen::unitGenList);
}

void TavikMargeController::describe(tp::TypeDecl<TavikMargeController>& d) {
    d.field("unitList", &TavikMargeController::unitList);
}

// The pointer leads into unitList, so it must not be kept across a change to that vector.
const margeGen* TavikMargeController::GetThisUnit(const std::string& unitID) const {
    for (const margeGen& entry : unitList)
        if (entry.unitID == unitID)
            return &entry;
    return nullptr;
}

// An entry with no templates also gives -1, the same as a missing entry, so callers can compare
// generations without a separate check.
int32_t catalogueHighestGeneration(const std::string& unitID) {
    const TavikMargeController* catalogue = TavikController::catalogue();
    const margeGen* entry = catalogue ? catalogue->GetThisUnit(unitID) : nullptr;
    return entry ? entry->highestGeneration() : -1;
}

// The kind plays no part: at a given level number the step is the same for every unit.
int32_t TavikMargeController::GetUnitPriceIncrementDelta(const std::string& /*unitID*/) const {
    const TavikLevelController* level = TavikController::level();
    // Without a level controller the number comes from the same preference with the same default.
    const int32_t levelNo = level ? level->GetCurrentLevelNo()
                                  : engine().prefs().getInt(TavikLevelController::LEVEL_NO_KEY, 0);
    const std::vector<int32_t>& chart =
        level ? level->unitPriceDeltaChart : TavikLevelController::unitPriceDeltaValues();
    if (chart.empty())
        return 0;
    // Clamps twice, first to the priced range, then to the chart's own length. Number 7 reads 2048
    // and number 35 reads index 20, 30000; a chart of three entries would give its last one for
    // both.
    const int32_t index =
        std::min(std::clamp(levelNo, 0, kLastPricedLevel), static_cast<int32_t>(chart.size()) - 1);
    return chart[static_cast<size_t>(index)];
}

} // namespace battle
