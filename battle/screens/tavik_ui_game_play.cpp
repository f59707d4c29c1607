// The gameplay page: the fight's start, the score, the skip button and the way to the result.
#include <battle/play/battle_screens.h>
#include <battle/screens/tavik_ui_button.h>
#include <battle/screens/tavik_ui_game_play.h>
#include <framework/services/score_manager.h>
#include <platform/core/game_object.h>
#include <platform/text/number_text.h>
#include <platform/tween/tweens.h>
#include <platform/ui/graphic.h>
#include <platform/ui/selectable.h>

namespace battle {

namespace {

// Begins the fight as soon as the gameplay page starts, then serves the score label and the skip
// button on request. Nothing here polls: UpdateScore and ToggleSkipButton act only when called.
constexpr float kSkipSlideSeconds = 1.5f;

} // namespace

void TavikUIGamePlay::describe(tp::TypeDecl<TavikUIGamePlay>& d) {
    using G = TavikUIGamePlay;
    d.field("score", &G::score)
        .field("skipCustomerLaydownAnim", &G::skipCustomerLaydownAnim)
        .field("skipCustomerLayDownAnimButton", &G::skipCustomerLayDownAnimButton)
        .method("OnUIDisabling", &G::OnUIDisabling)
        .method("GoToGameOver", &G::GoToGameOver)
        .method("UpdateScore", &G::UpdateScore)
        .method("ToggleSkipButton", &G::ToggleSkipButton)
        .method("OnExit", &G::OnExit);
}

// Registration happens on enabling, not on waking, so a page that is enabled again can register if
// no other one is live.
void TavikUIGamePlay::onEnable() {
    if (!Instance)
        Instance = this;
}

void TavikUIGamePlay::start() {
    startGameplayFight();
}

void TavikUIGamePlay::OnUIDisabling(tp::BoolCallback completion) {
    if (completion)
        completion(true);
}

void TavikUIGamePlay::GoToGameOver() {
    TavikUIButton::playClickSound();
}

// Reads the shared score at the time of the call, so it has to be called after the score has
// changed.
void TavikUIGamePlay::UpdateScore() {
    if (tp::Text* label = score.get())
        label->setText(tp::formatDouble(framework::ScoreManager::score));
}

// Hiding is immediate. Showing slides the object to local x 0 over 1.5 seconds, and the button
// accepts presses only once it has arrived.
void TavikUIGamePlay::ToggleSkipButton(bool shown) {
    tp::GameObject* skip = skipCustomerLaydownAnim.get();
    if (!shown) {
        if (skip)
            skip->setActive(false);
        return;
    }
    tp::Button* button = skipCustomerLayDownAnimButton.get();
    if (button)
        button->setInteractable(false);
    if (!skip)
        return;
    skip->setActive(true);
    // The button may be destroyed during the slide, so the callback holds a handle and asks it
    // again instead of keeping the raw pointer.
    tp::Handle<tp::Button> live = button;
    tp::tween::localMoveX(skip->transform(), 0, kSkipSlideSeconds).onComplete([live] {
        if (tp::Button* again = live.get())
            again->setInteractable(true);
    });
}

} // namespace battle
