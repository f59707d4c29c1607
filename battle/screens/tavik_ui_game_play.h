// The gameplay page: its start begins the fight phase.
#pragma once

#include <battle/play/battle_refs.h>
#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/methods.h>
#include <platform/core/type_decl.h>

namespace tp {
// Declares the gameplay page, reached through Instance, whose start launches the fight.
class Button;
class Text;
} // namespace tp

namespace battle {

class TavikUIGamePlay final : public tp::Component {
public:
    static inline tp::Handle<TavikUIGamePlay> Instance;

    tp::Handle<tp::Text> score;
    // The object that slides in and is shown or hidden as a whole.
    ObjectRef skipCustomerLaydownAnim;
    // Kept apart from the sliding object because only its interactable state changes, which blocks
    // presses during the slide.
    tp::Handle<tp::Button> skipCustomerLayDownAnimButton;

    static void describe(tp::TypeDecl<TavikUIGamePlay>& d);
    static void resetStatics() { Instance = nullptr; }

    void OnUIDisabling(tp::BoolCallback completion);
    void GoToGameOver();
    void UpdateScore();
    void ToggleSkipButton(bool shown);
    void OnExit() {}

    void onEnable() override;
    void start() override;
};

} // namespace battle
