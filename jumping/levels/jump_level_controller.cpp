// The level holder: the built-in tables copied in when it wakes.
#include <jumping/levels/jump_level_controller.h>

namespace jumping {

namespace {

// Gives each level mode its own list of row tables and answers lookups by mode and level. Waking
// fills the three lists with copies of the built-in tables, and table() then hands out pointers
// into those copies.
std::vector<jumpLevelController::LevelConstruct> copied(LevelModeTables mode) {
    std::vector<jumpLevelController::LevelConstruct> records;
    for (const LevelTableView& table : builtInLevelTables(mode))
        records.push_back({std::vector<LevelRow>(table.begin(), table.end())});
    return records;
}

} // namespace

// Each list starts with kLevelsPerMode empty records, so a lookup before the wake finds an empty
// table instead of nullptr.
jumpLevelController::jumpLevelController()
    : levelSpaceConfig(kLevelsPerMode), levelHighConfig(kLevelsPerMode),
      levelPerfectConfig(kLevelsPerMode) {}

void jumpLevelController::describe(tp::TypeDecl<jumpLevelController>& d) {
    d.field("isFast", &jumpLevelController::isFast);
}

// Replaces the lists whole, so pointers obtained from table() before this call must not be used
// after it.
void jumpLevelController::awake() {
    levelSpaceConfig = copied(LevelModeTables::Space);
    levelHighConfig = copied(LevelModeTables::HighSpeed);
    levelPerfectConfig = copied(LevelModeTables::Perfect);
}

// Levels count from 1 and records from 0, so mode 2 with level 3 gives levelHighConfig[2]. The
// pointer stays owned by this component.
const std::vector<LevelRow>* jumpLevelController::table(int32_t mode, int32_t level) const {
    const std::vector<LevelConstruct>* records = mode == 1   ? &levelSpaceConfig
                                                 : mode == 2 ? &levelHighConfig
                                                 : mode == 3 ? &levelPerfectConfig
                                                             : nullptr;
    if (!records || level < 1 || level > static_cast<int32_t>(records->size()))
        return nullptr;
    return &(*records)[static_cast<size_t>(level - 1)].levelData;
}

nlohmann::json jumpLevelController::inspectState() const {
    // Reports the number of rows in each level, not the rows themselves.
    auto rows = [](const std::vector<LevelConstruct>& records) {
        nlohmann::json counts = nlohmann::json::array();
        for (const LevelConstruct& record : records)
            counts.push_back(record.levelData.size());
        return counts;
    };
    return {{"levelSpaceConfig", rows(levelSpaceConfig)},
            {"levelHighConfig", rows(levelHighConfig)},
            {"levelPerfectConfig", rows(levelPerfectConfig)}};
}

} // namespace jumping
