// The two armies and the player's units on the board: the starting army, spawning, removal.
#pragma once

#include <battle/play/battle_refs.h>
#include <platform/core/component.h>
#include <platform/core/type_decl.h>
#include <platform/render/material.h>

#include <cstdint>
#include <string>

namespace battle {

class TavikGridView;
class TavikLevelView;

class TavikPlayerController final : public tp::Component {
public:
    static constexpr const char* kStartMarkerKey = "ABS_START";

    ObjectRef mainPlayerHolder;
    ObjectRef opponentPlayerHolder;
    tp::AssetRef<tp::Material> playerMat;
    tp::AssetRef<tp::Material> opponentMat;
    tp::AssetRef<tp::Material> playerWeaponMat;
    tp::AssetRef<tp::Material> opponentWeaponMat;
    UnitList mainPlayerCommonView;  // PlayerArmy
    UnitList defaultMainPlayerList; // the starting army, inactive until placed
    bool debugDontGetAttacked = false;
    int32_t minMergeCharacterLevel = 0;

    static void describe(tp::TypeDecl<TavikPlayerController>& d);
    void awake() override;
    void start() override;

    UnitList& PlayerArmy() { return mainPlayerCommonView; }
    // The built level view's opponent list after the hand-over; an empty list before it.
    UnitList& OpponentArmy();

    void SpawnUnitInPlayerGrid(TavikGridView& cell, const std::string& unitID, int32_t generation,
                               bool popIn);
    void RemoveThisPlayer(TavikCommonView* unit);
    void RemoveThisDeadPlayerFromList(TavikCommonView* unit);
    void RemoveThisFromOpponentList(TavikCommonView* unit);
    void EnableAllMainPlayersCollider();
    // Settles every released unit still on its way back to a cell (see
    // TavikInputHandler::finishReturn); a merge among them changes the army.
    void FinishPendingReturns();
    bool SpawnMainPlayer(const std::string& unitID);

    int32_t spawnGeneration = 0; // the shop's spawn generation

private:
    UnitList noOpponents_;
    tp::Handle<TavikLevelView> opponentSource_;
};

} // namespace battle
