// The holder of the 30 level tables that the hub reads as levelCoontroller.
#pragma once

#include <jumping/levels/level_tables.h>
#include <platform/core/component.h>
#include <platform/core/readouts.h>
#include <platform/core/type_decl.h>

#include <vector>

namespace jumping {

class jumpLevelController final : public tp::Component, public tp::Inspectable {
public:
    struct LevelConstruct {
        std::vector<LevelRow> levelData;
    };

    bool isFast = false; // read by nothing
    std::vector<LevelConstruct> levelSpaceConfig;
    std::vector<LevelConstruct> levelHighConfig;
    std::vector<LevelConstruct> levelPerfectConfig;

    jumpLevelController();
    static void describe(tp::TypeDecl<jumpLevelController>& d);
    void awake() override;
    nlohmann::json inspectState() const override;

    // The table of a level mode (1 space, 2 high speed, 3 perfect) and level from 1; nullptr
    // for any other mode or level.
    const std::vector<LevelRow>* table(int32_t mode, int32_t level) const;
};

} // namespace jumping
