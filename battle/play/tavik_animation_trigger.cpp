// The model's sword-slash event handed on to the unit's fight loop.
#include <battle/play/melee_handlers.h>
#include <battle/play/tavik_animation_trigger.h>
#include <battle/play/tavik_attack_handler.h>
#include <battle/play/tavik_common_view.h>

namespace battle {

// Passes the number carried by a model's animation event on to the sword of the unit that owns the
// model, reached through the unit's view and its fight loop.
void TavikAnimationTrigger::describe(tp::TypeDecl<TavikAnimationTrigger>& d) {
    d.field("playerCommonView", &TavikAnimationTrigger::playerCommonView)
        .method("PlaySwordSlash", &TavikAnimationTrigger::PlaySwordSlash);
}

void TavikAnimationTrigger::PlaySwordSlash(int32_t value) {
    TavikCommonView* view = playerCommonView.get();
    if (!view || !view->attackHandler)
        return;
    // A unit with another weapon has an empty sword slot, so its event is dropped.
    if (TavikSwordHandler* sword = view->attackHandler->swordHandler.get())
        sword->ShowSwordSlash(value);
}

void TavikAnimationTrigger::InitalizeAnimation(TavikCommonView& view) {
    playerCommonView = &view;
}

} // namespace battle
