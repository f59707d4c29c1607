// One built level: its arena template's view, the board built into it and its opponents.
#pragma once

#include <battle/play/battle_refs.h>
#include <battle/play/tavik_level_controller.h>
#include <platform/core/component.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace battle {

class TavikLevelView final : public tp::Component {
public:
    struct OpponentSetting {
        std::string UnitID;
        int32_t OpponentLevel = 0; // generation
        int32_t PositionIndex = 0; // child of opponentPositionVector3

        static void describe(tp::TypeDecl<OpponentSetting>& d);
    };

    GridList gridList;     // the PlayerGrid: index = child index of the grid holder
    UnitList opponentList; // becomes OpponentArmy
    ObjectRef playerGridHolder;
    tp::Handle<tp::ParticleSystem> winParticle;
    std::vector<OpponentSetting> opponentSettingList;
    ObjectRef OpponentHolder;
    ObjectRef EnvHolder;
    ObjectRef PlayPositionHolder;
    ObjectRef opponentPositionVector3;
    TavikLevelController::LevelEnvType EnvType = TavikLevelController::LevelEnvType::none;

    static void describe(tp::TypeDecl<TavikLevelView>& d);

    tp::Vec3 GetOpponentPosition(int32_t index) const;
    // The first cell without a standing unit, or nullptr.
    TavikGridView* GetAnEmptyGrid() const;
    int32_t CurrentMaxCharacterLevel(const std::string& unitID) const;
    // The upgrade target of a purchase on a full board: nullptr while a pair can still be
    // merged, else the first cell holding the lowest generation of the kind ("sword" and
    // "archar" only).
    TavikGridView* GridNotMerge(const std::string& unitID) const;
};

} // namespace battle
