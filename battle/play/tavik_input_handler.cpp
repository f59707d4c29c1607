// The drag of a unit by a ray to the cell below it, and its release onto a cell or back.
#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_grid_view.h>
#include <battle/play/tavik_input_handler.h>
#include <battle/play/tavik_level_controller.h>
#include <platform/animation/animator.h>
#include <platform/camera/camera.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/physics/collider.h>
#include <platform/physics/physics_system.h>
#include <platform/tween/tweens.h>
#include <platform/ui/ui.h>

#include <algorithm>
#include <glm/geometric.hpp>

namespace battle {

namespace {

// Lets the player drag a unit over the board and drop it on a cell. A downward ray from the unit
// finds the cell below, and selectCell adopts it if the cell agrees, keeping the current target,
// the last target and the return position in step. A release slides the unit to that return
// position, and the end of the slide settles or merges it. The same ray and settling run once in
// start, so a freshly spawned unit claims the cell it stands over.
constexpr float kCellRayLength = 10;
constexpr float kDragHeight = 2.7f;
constexpr float kDragMinX = -13.5f;
constexpr float kDragMaxX = 7.5f;
constexpr float kDragMinZ = -12.5f;
constexpr float kDragMaxZ = 25.5f;
constexpr float kFirstDragFrameSeconds = 0.05f;
constexpr float kReturnSeconds = 0.1f;

// A touch is down and the first one is over a canvas element that takes rays.
bool firstTouchOverInterface() {
    const tp::InputState& input = tp::Engine::current().input();
    // The count is tested first because front() on an empty list is undefined. With no touch down
    // the answer is false.
    return input.touchCount() > 0 && tp::pointerOverUi(input.touches().front().fingerId);
}

} // namespace

void TavikInputHandler::describe(tp::TypeDecl<TavikInputHandler>& d) {
    d.field("playerCommonView", &TavikInputHandler::playerCommonView)
        .field("positionInGrid", &TavikInputHandler::positionInGrid_)
        .field("isInGenUpdateMode", &TavikInputHandler::isInGenUpdateMode)
        .field("raycastPosition", &TavikInputHandler::raycastPosition)
        .field("layerMask", &TavikInputHandler::layerMask)
        .field("posCalculate", &TavikInputHandler::posCalculate_)
        .field("offset", &TavikInputHandler::offset)
        .field("inptuP", &TavikInputHandler::inptuP)
        .field("currentGridView", &TavikInputHandler::currentGridView)
        .field("lastGridView", &TavikInputHandler::lastGridView_)
        .field("isReadyToMove", &TavikInputHandler::isReadyToMove)
        .field("inputCollider", &TavikInputHandler::inputCollider);
}

void TavikInputHandler::start() {
    // Wiring done in the scene wins; the lookup fills in what was left empty.
    if (!inputCollider)
        inputCollider = gameObject().getComponent<tp::BoxCollider>();
    if (!playerCommonView)
        playerCommonView = gameObject().getComponent<TavikCommonView>();
    isReadyToMove = true;
    initializeGridPos();
    // Read after initializeGridPos, which may have moved the unit onto its cell. A unit with no
    // cell below gets its own position as the place to return to.
    positionInGrid_ = transform().position();

    TavikCommonView* view = playerCommonView.get();
    if (!view) {
        tp::logError(tp::describeOwner(this) + ": no TavikCommonView");
        return;
    }
    // A player unit starts with its body collider off, leaving the drag collider to take the
    // pointer. An opponent has its drag collider switched off, so it cannot be picked up.
    if (view->isThisMainPlayer) {
        if (auto* body = view->playerCollider.get())
            body->setEnabled(false);
        if (auto* drag = inputCollider.get())
            drag->setEnabled(true);
    } else if (auto* drag = inputCollider.get()) {
        drag->setEnabled(false);
    }
}

void TavikInputHandler::InitializePlayer(TavikCommonView& view) {
    playerCommonView = &view;
}

// Separates three outcomes: no hit, a hit on something that is not a cell, and a hit on a cell.
// initializeGridPos needs the difference, while the drag looks at the cell alone.
TavikInputHandler::CellRay TavikInputHandler::castCellRay() {
    tp::GameObject* origin = raycastPosition.get();
    if (!origin) {
        tp::logError(tp::describeOwner(this) + ": no raycastPosition");
        return {};
    }
    const auto hit = tp::Physics::raycast(origin->transform().position(), tp::Vec3(0, -1, 0),
                                          kCellRayLength, layerMask);
    if (!hit)
        return {};
    lastHit_ = hit->collider;
    return {true, hit->gameObject().getComponent<TavikGridView>()};
}

void TavikInputHandler::selectCell(TavikGridView& cell) {
    TavikGridView* accepted = cell.UpdateGridSelection(true, playerCommonView.get());
    lastSelection_ = accepted;
    // A refusal leaves the targets and the return position as they were, so the unit falls back to
    // the last cell that accepted it.
    if (!accepted)
        return;
    currentGridView = accepted;
    // The old cell is released only after the new one has accepted. If the unit stood there, this
    // call also deletes that cell's saved keys, and the unit is saved again when it settles.
    if (TavikGridView* last = lastGridView_.get(); last && last != accepted)
        last->UpdateGridSelection(false, playerCommonView.get());
    lastGridView_ = accepted;
    const tp::Vec3 centre = accepted->transform().position();
    // The return position is the cell's centre at height 0, not the height of the cell object.
    positionInGrid_ = tp::Vec3(centre.x, 0, centre.z);
}

void TavikInputHandler::initializeGridPos() {
    const CellRay ray = castCellRay();
    if (!ray.hit)
        return;
    if (ray.cell)
        selectCell(*ray.cell);
    isReadyToMove = true;
    dragStarted_ = false;
    if (TavikGridView* cell = currentGridView.get()) {
        // Settling records the unit on the cell and writes its keys, which is also how a merged
        // unit gets saved.
        cell->SetAsSetteled(playerCommonView.get());
        transform().setPosition(positionInGrid_);
    }
}

bool TavikInputHandler::fightStarted() const {
    TavikLevelController* level = TavikController::level();
    // Without a level controller the fight counts as not started, so dragging stays possible.
    return level && level->startFight;
}

void TavikInputHandler::setFalling(bool on) {
    TavikCommonView* view = playerCommonView.get();
    tp::Animator* animator = view ? view->anim.get() : nullptr;
    // Drag events repeat, so the bool is read first and written only when it differs.
    if (animator && animator->getBool(TavikCommonView::animatorClipName_fall) != on)
        animator->setBool(TavikCommonView::animatorClipName_fall, on);
}

void TavikInputHandler::onPointerDragOnCollider() {
    if (firstTouchOverInterface())
        return;
    TavikCommonView* view = playerCommonView.get();
    if (!isInGenUpdateMode || !isReadyToMove || fightStarted() || !view || !view->isThisMainPlayer)
        return;
    setFalling(true);

    // The first event of a drag only marks it as begun and brings the unit to local height 0;
    // following the pointer starts with the next event.
    if (!dragStarted_) {
        dragStarted_ = true;
        const tp::Handle<TavikInputHandler> self(this);
        tp::tween::localMoveY(transform(), 0, kFirstDragFrameSeconds)
            .setEase(tp::Ease::Linear)
            .onComplete([self] {
                if (self)
                    self->dragStarted_ = true;
            });
        return;
    }

    // Cast before the unit is moved, so the cell is the one under the position left by the
    // previous event. Over a gap or a refusing cell the last target stays.
    if (TavikGridView* cell = castCellRay().cell)
        selectCell(*cell);

    const tp::Vec2 pointer = tp::Engine::current().input().pointerPosition();
    inptuP = tp::Vec3(pointer.x, pointer.y, 0);
    tp::Camera* camera = tp::Camera::main();
    if (!camera) {
        tp::logError(tp::describeOwner(this) + ": no main camera to drag through");
        return;
    }
    // A screen point needs a depth to become a world point, and the unit's present distance from
    // the camera supplies it; inptuP.z was just set to 0 and adds nothing.
    const float depth =
        inptuP.z + glm::distance(transform().position(), camera->transform().position());
    const tp::Vec3 world = camera->screenToWorldPoint(tp::Vec3(pointer.x, pointer.y, depth));
    // Keeps the unit within the drag area at a fixed height: a world x of 9 becomes 7.5, and y is
    // 2.7 wherever the pointer is.
    posCalculate_ = tp::Vec3(std::clamp(world.x, kDragMinX, kDragMaxX), kDragHeight,
                             std::clamp(world.z, kDragMinZ, kDragMaxZ));
    transform().setPosition(posCalculate_);
}

void TavikInputHandler::onPointerUpOnCollider() {
    // Once a drag has begun the unit may have left its cell (whose keys are gone), so the
    // release must run even over the interface or the unit is saved nowhere.
    if (!dragStarted_ && firstTouchOverInterface())
        return;
    TavikCommonView* view = playerCommonView.get();
    // Once the fight has started a release must not pull the unit back to its cell.
    if (fightStarted() || !view || !view->isThisMainPlayer)
        return;
    setFalling(false);

    const tp::Handle<TavikInputHandler> self(this);
    // Kept in a member so that finishReturn can end the slide early. Settling hangs on its
    // completion, so until then the unit is not recorded on its new cell.
    returnTween_ = tp::tween::move(transform(), positionInGrid_, kReturnSeconds)
                       .setEase(tp::Ease::Linear)
                       .onComplete([self] {
                           // The unit may be destroyed during the slide, so the handle is tested
                           // before use.
                           if (self)
                               self->settleAfterRelease();
                       });
}

void TavikInputHandler::finishReturn() {
    if (returnTween_.isPlaying())
        returnTween_.kill(true);
}

void TavikInputHandler::settleAfterRelease() {
    isReadyToMove = true;
    dragStarted_ = false;
    TavikGridView* cell = currentGridView.get();
    TavikCommonView* view = playerCommonView.get();
    if (!cell || !view)
        return;
    // The flag dates from the moment the unit moved over the cell, so the merge rule is tested
    // again against the present occupant.
    if (!cell->isCanBeMarged)
        cell->SetAsSetteled(view);
    else if (cell->CheckForMarge(view))
        cell->DoMarge(view);
}

} // namespace battle
