// Dragging one of the player's units over the board in the preparation phase: the cells under
// it light up, a release settles it on the last accepted cell or merges it there.
#pragma once

#include <battle/play/battle_refs.h>
#include <platform/core/component.h>
#include <platform/core/fields.h>
#include <platform/core/type_decl.h>
#include <platform/input/collider_pointer.h>
#include <platform/maths/types.h>
#include <platform/tween/tween.h>

namespace tp {
class BoxCollider;
class Collider;
} // namespace tp

namespace battle {

class TavikInputHandler final : public tp::Component, public tp::ColliderPointerHandler {
public:
    tp::Handle<TavikCommonView> playerCommonView;
    bool isInGenUpdateMode = true;
    ObjectRef raycastPosition;
    tp::LayerMask layerMask;
    float offset = 0;
    tp::Vec3 inptuP{0};
    tp::Handle<TavikGridView> currentGridView;
    bool isReadyToMove = false;
    tp::Handle<tp::BoxCollider> inputCollider;

    static void describe(tp::TypeDecl<TavikInputHandler>& d);
    void start() override;

    void initializeGridPos();
    void InitializePlayer(TavikCommonView& view);

    // The drag and release steps, delivered for the drag collider.
    void onPointerDragOnCollider() override;
    void onPointerUpOnCollider() override;

    tp::Vec3 gridPosition() const { return positionInGrid_; }
    // Ends a released unit's way back to its cell now, settling or merging it, so that a
    // purchase or the fight never finds its cell looking free or the board already gone.
    void finishReturn();

private:
    struct CellRay {
        bool hit = false;
        TavikGridView* cell = nullptr;
    };
    // Straight down from raycastPosition against layerMask.
    CellRay castCellRay();
    // Enters the cell; when it accepts, it becomes the drop target and the return point.
    void selectCell(TavikGridView& cell);
    bool fightStarted() const;
    void setFalling(bool on);
    void settleAfterRelease();

    tp::Vec3 positionInGrid_{0};
    tp::TweenHandle returnTween_;
    bool dragStarted_ = false;
    tp::Vec3 posCalculate_{0};
    tp::Handle<TavikGridView> lastGridView_;
    tp::Handle<TavikGridView> lastSelection_;
    tp::Handle<tp::Collider> lastHit_;
};

} // namespace battle
