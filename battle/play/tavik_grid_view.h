// One cell of the player's board: its highlight while a unit is dragged, the unit standing on
// it, and that unit saved under the cell's "id_"/"gen_" keys.
#pragma once

#include <battle/play/battle_refs.h>
#include <platform/core/component.h>
#include <platform/core/type_decl.h>
#include <platform/render/material.h>

#include <string>

namespace tp {
class MeshRenderer;
class ParticleSystem;
} // namespace tp

namespace battle {

class TavikGridView final : public tp::Component {
public:
    tp::AssetRef<tp::Material> nonSelectedMat;
    tp::AssetRef<tp::Material> selectedMat;
    tp::AssetRef<tp::Material> margeSelectedMat;
    tp::Handle<tp::MeshRenderer> gridMesh; // the cell's own renderer, taken at creation
    bool isSelected = false;
    tp::Handle<TavikCommonView> currentStandingPlayer;
    bool isCanBeMarged = false;
    tp::Handle<tp::ParticleSystem> newSpawnParticle;
    tp::Handle<tp::ParticleSystem> margeParticle;
    tp::Handle<tp::MeshRenderer> selectionGlow;
    tp::AssetRef<tp::Material> greenMat;
    tp::AssetRef<tp::Material> yellowMat;

    static void describe(tp::TypeDecl<TavikGridView>& d);
    void awake() override;
    void start() override; // restores the saved unit

    // The new drop target, or nullptr.
    TavikGridView* UpdateGridSelection(bool entering, TavikCommonView* unit);
    bool CheckForMarge(const TavikCommonView* unit) const;
    bool CheckForMargeByNotEmpty(const TavikCommonView* unit) const;
    void UpdateGridData(bool save, const TavikCommonView* unit);
    void SetAsSetteled(TavikCommonView* unit);
    // The cell the merged unit stands on, or nullptr when no merge happened.
    TavikGridView* DoMarge(TavikCommonView* unit);

    // "id_" / "gen_" followed by the cell's object name.
    std::string idKey() const;
    std::string genKey() const;

private:
    void setLook(const tp::AssetRef<tp::Material>& material);
    void showGlow(bool shown);
};

} // namespace battle
