// Each hint shown exactly while the animator's bool of its name is set.
#include <battle/screens/tutorial_hint_switch.h>
#include <platform/animation/animator.h>
#include <platform/core/game_object.h>

namespace battle {

void TutorialHintSwitch::describe(tp::TypeDecl<TutorialHintSwitch>& d) {
    d.field("hints", &TutorialHintSwitch::hints);
}

void TutorialHintSwitch::lateUpdate() {
    const tp::Animator* animator = gameObject().getComponent<tp::Animator>();
    if (!animator)
        return;
    for (const std::string& hint : hints)
        if (tp::GameObject* shown = gameObject().find(hint))
            shown->setActive(animator->getBool(hint));
}

} // namespace battle
