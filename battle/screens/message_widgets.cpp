// The timed message, the self-hiding pop-up and info panel, and the category view.
#include <battle/screens/message_widgets.h>
#include <platform/core/engine.h>
#include <platform/ui/graphic.h>

namespace battle {

namespace {

// Runs a timed message and lets two panels switch off their own objects. Show arms the countdown,
// and update advances it frame by frame and hides the object at the end.
constexpr float kMessageSeconds = 3;

} // namespace

void TavikUIMessage::describe(tp::TypeDecl<TavikUIMessage>& d) {
    d.field("emptyCartWarning", &TavikUIMessage::emptyCartWarning)
        .method("Show", &TavikUIMessage::Show);
}

void TavikUIMessage::awake() {
    if (!Instance)
        Instance = this;
}

// A call during a running message restarts the time for the new object. A null object shows
// nothing, yet showing() is true until the time is up.
void TavikUIMessage::Show(tp::GameObject* object) {
    shownObject = object;
    if (object)
        object->setActive(true);
    isShowing = true;
    shownTime = 0;
}

void TavikUIMessage::update() {
    if (!isShowing)
        return;
    // shownTime is a share of the whole, not seconds: a frame of 0.03 seconds adds 0.01. The frame
    // that reaches 1 returns too, so the hiding falls to the next update.
    if (shownTime < 1) {
        shownTime += tp::Time::deltaTime() / kMessageSeconds;
        return;
    }
    isShowing = false;
    if (tp::GameObject* object = shownObject.get())
        object->setActive(false);
}

void TavikPointPopUpView::describe(tp::TypeDecl<TavikPointPopUpView>& d) {
    d.field("text", &TavikPointPopUpView::text).method("Disable", &TavikPointPopUpView::Disable);
}

void TavikPointPopUpView::Disable() {
    gameObject().setActive(false);
}

void TavikUIGameInfo::describe(tp::TypeDecl<TavikUIGameInfo>& d) {
    d.method("Hide", &TavikUIGameInfo::Hide);
}

void TavikUIGameInfo::awake() {
    if (!Instance)
        Instance = this;
}

void TavikUIGameInfo::Hide() {
    gameObject().setActive(false);
}

void TavikUICategoryView::describe(tp::TypeDecl<TavikUICategoryView>& d) {
    d.field("objectToActive", &TavikUICategoryView::objectToActive);
}

} // namespace battle
