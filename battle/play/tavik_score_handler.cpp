// The unit's health bar and its floating coin texts, and the canvas that shows them.
#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/play/tavik_score_handler.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>
#include <platform/maths/random.h>
#include <platform/maths/rotation.h>
#include <platform/maths/same_bits.h>
#include <platform/tween/tweens.h>
#include <platform/ui/canvas.h>
#include <platform/ui/graphic.h>

#include <string>

namespace battle {

namespace {

// Drives a unit's canvas: the bar's colour and fill, the visibility, the heading and the coin
// texts. After start has hidden the canvas, update shows it once the level's fight has begun,
// hides it for a dead unit and otherwise holds it to one heading. ShowScore borrows an inactive
// text and flies it out and back with chained tweens; the deactivation at the end makes that text
// free again. playerCommonView has to be set before start, or the bar keeps the colour it had.
constexpr float kBarSeconds = 0.1f;
constexpr float kPopSmall = 0.2f;
constexpr float kPopFull = 1.0f;
constexpr float kFlyOutSeconds = 0.6f;
constexpr float kFlyBackSeconds = 0.3f;
constexpr float kShrinkSeconds = 0.6f;

} // namespace

std::string coinPopUpText(int32_t n) {
    // Integer division drops the remainder: 999 gives $999, 1000 gives $1K and 2750 gives $2K.
    if (n >= 1000)
        return "$" + std::to_string(n / 1000) + "K";
    return "$" + std::to_string(n);
}

void TavikScoreHandler::describe(tp::TypeDecl<TavikScoreHandler>& d) {
    using S = TavikScoreHandler;
    d.field("playerCommonView", &S::playerCommonView)
        .field("playerCanvas", &S::playerCanvas)
        .field("healthBar", &S::healthBar)
        .field("mainPlayerHealthbarColor", &S::mainPlayerHealthbarColor)
        .field("opponentPlayerHealthbarColor", &S::opponentPlayerHealthbarColor)
        .field("scoreTextList", &S::scoreTextList)
        .field("scorePosList", &S::scorePosList);
}

void TavikScoreHandler::start() {
    TavikCommonView* view = playerCommonView.get();
    if (healthBar && view)
        healthBar->color =
            view->isThisMainPlayer ? mainPlayerHealthbarColor : opponentPlayerHealthbarColor;
    TogglePlayerCanvas(false);
}

void TavikScoreHandler::update() {
    TavikCommonView* view = playerCommonView.get();
    tp::GameObject* canvas = playerCanvas.get();
    if (!view || !canvas)
        return;
    if (view->isDead) {
        if (canvas->activeSelf())
            canvas->setActive(false);
        return;
    }
    // During a fight an inactive canvas is switched on again here, so hiding a living unit's
    // canvas through TogglePlayerCanvas lasts only until the next update.
    const TavikLevelController* level = TavikController::level();
    if (level && level->startFight && !canvas->activeSelf())
        canvas->setActive(true);
    levelCanvas(canvas->transform());
}

// One world heading whatever way the unit faces.
void TavikScoreHandler::levelCanvas(tp::Transform& placed) {
    // What is stored follows from the parent's world turn and the canvas's own alone.
    const tp::Transform* parent = placed.parent();
    const tp::Quat parentTurn = parent ? parent->rotation() : tp::Quat(1, 0, 0, 0);
    const tp::Quat ownTurn = placed.localRotation();
    if (settled_ && tp::sameBits(parentTurn, settledParentTurn_) &&
        tp::sameBits(ownTurn, settledOwnTurn_))
        return;
    ++canvasTurnsWorkedOut_;
    // Pitch and roll come from the world rotation and yaw is replaced by 0, so a unit that turns
    // about does not turn its canvas with it.
    const tp::Vec2 tilt = tp::quatToPitchRoll(placed.rotation());
    placed.setRotation(canvasTurn_({tilt.x, 0, tilt.y}));
    // Settled means the write left the local turn bit for bit as it was. When a write changes it,
    // the next frame works the turn out once more, and only a repeat that stores the same value
    // lets later frames return early.
    settled_ = tp::sameBits(placed.localRotation(), ownTurn);
    settledParentTurn_ = parentTurn;
    settledOwnTurn_ = ownTurn;
}

void TavikScoreHandler::UpdateHealthBar(float max, float current) {
    if (!healthBar)
        return;
    // A max of zero or less gives an empty bar instead of a division by zero; 30 of 120 gives
    // 0.25.
    const float share = max > 0 ? current / max : 0;
    tp::tween::fill(*healthBar, share, kBarSeconds);
}

void TavikScoreHandler::TogglePlayerCanvas(bool on) {
    if (playerCanvas)
        playerCanvas->setActive(on);
}

void TavikScoreHandler::ShowScore(int32_t n) {
    tp::Text* text = nullptr;
    for (const auto& candidate : scoreTextList)
        if (candidate && !candidate->gameObject().activeSelf()) {
            text = candidate.get();
            break;
        }
    // With no inactive text left the amount is simply not shown; nothing is queued.
    if (!text)
        return;
    if (scorePosList.empty()) {
        tp::logError(tp::describeOwner(this) + ": no coin anchors to fly a coin text to");
        return;
    }
    const int32_t pick = tp::processRandom().range(0, static_cast<int32_t>(scorePosList.size()));
    tp::GameObject* anchor = scorePosList[static_cast<size_t>(pick)].get();
    if (!anchor) {
        tp::logError(tp::describeOwner(this) + ": a coin anchor is missing");
        return;
    }

    TavikCommonView* view = playerCommonView.get();
    tp::GameObject* aim = view ? view->attackPoint.get() : nullptr;
    const tp::Vec3 origin = aim ? aim->transform().position() : transform().position();
    // Text, position and scale are set before the activation, so the label appears small at the
    // origin and not as its last flight left it.
    text->setText(coinPopUpText(n));
    tp::Transform& placed = text->transform();
    placed.setPosition(origin);
    placed.setLocalScale(tp::Vec3(kPopSmall));
    text->gameObject().setActive(true);

    // The callbacks run 0.6 seconds later or more, when the text or the attack point may be gone,
    // so they hold handles and check them again.
    tp::Handle<tp::GameObject> label = &text->gameObject();
    tp::Handle<tp::GameObject> aimPoint = aim;
    tp::tween::scale(placed, kPopFull, kFlyOutSeconds);
    tp::tween::move(placed, anchor->transform().position(), kFlyOutSeconds)
        .setEase(tp::Ease::OutExpo)
        .onComplete([label, aimPoint, origin] {
            tp::GameObject* object = label.get();
            if (!object)
                return;
            // The attack point is read afresh so the text flies back to where it is now; the
            // starting position serves if it no longer exists.
            const tp::Vec3 back = aimPoint ? aimPoint->transform().position() : origin;
            tp::tween::move(object->transform(), back, kFlyBackSeconds);
            // The shrink outlasts the 0.3 second flight back, so its end frees the text, about 1.2
            // seconds after the text was shown.
            tp::tween::scale(object->transform(), kPopSmall, kShrinkSeconds).onComplete([label] {
                if (tp::GameObject* done = label.get())
                    done->setActive(false);
            });
        });
}

void TavikScoreHandler::InitializePlayer(TavikCommonView& view) {
    playerCommonView = &view;
}

} // namespace battle
