// The message dialog: its opening and closing zooms, its two buttons and the revive box.
#include <framework/services/dialog_steps.h>
#include <framework/services/pop_up.h>
#include <framework/services/sound_manager.h>
#include <platform/core/game_object.h>
#include <platform/ui/canvas.h>
#include <platform/ui/graphic.h>

#include <utility>

namespace framework {

namespace {

using dialog::kPanelOpacity;
using dialog::kShut;
using dialog::kStepSeconds;
// Runs one dialog object in two forms: a message box that zooms open and shut, and a revive box
// that appears and disappears at once. Open and OpenRevivePopUp store the callbacks, Submit and
// Cancel pass them on, and Close picks the way of closing by whether the revive box is active.
// isPopUpOpen turns true at the end of an opening and false before the closing callback runs.
constexpr tp::Vec3 kRest{1, 1, 0};

// An empty callback is skipped, so null can be passed wherever one is optional.
void call(const tp::BoolCallback& callback) {
    if (callback)
        callback(true);
}

} // namespace

void PopUp::describe(tp::TypeDecl<PopUp>& d) {
    d.field("canvas", &PopUp::canvas)
        .field("panel", &PopUp::panel)
        .field("popUpBox", &PopUp::popUpBox)
        .field("revivePopUp", &PopUp::revivePopUp)
        .field("reviveSliceImage", &PopUp::reviveSliceImage)
        .field("submit", &PopUp::submit)
        .field("cancel", &PopUp::cancel)
        .field("submitTextValue", &PopUp::submitTextValue)
        .field("cancelTextValue", &PopUp::cancelTextValue)
        .field("details", &PopUp::details)
        .method("Submit", &PopUp::Submit)
        .method("Cancel", &PopUp::Cancel)
        .method("OpenWithoutAnimation", &PopUp::OpenWithoutAnimation)
        .method("FadePanel", &PopUp::FadePanel)
        .validate([](const PopUp& p) { return dialog::checkCanvasPlacement(p, p.canvas); });
    d.state("isPopUpOpen", &PopUp::isPopUpOpen).state("isImmediate", &PopUp::isImmediate);
}

void PopUp::resetStatics() {
    Instance = nullptr;
}

void PopUp::awake() {
    if (Instance)
        return;
    Instance = this;
    dialog::setCanvasActive(*this, canvas, false);
}

void PopUp::Open(const std::string& /*title*/, const std::string& detailsText,
                 const std::string& submitText, const std::string& cancelText, bool immediate,
                 tp::BoolCallback submitCallback, tp::BoolCallback cancelCallback) {
    // The revive box must be off here, because Close takes its path without a zoom whenever that
    // box is active.
    dialog::setActive(*this, revivePopUp, "revivePopUp", false);
    dialog::setActive(*this, popUpBox, "popUpBox", true);
    dialog::playSound(&SoundManager::popUp);
    onSubmit = std::move(submitCallback);
    onCancel = std::move(cancelCallback);
    isImmediate = immediate;
    dialog::setText(*this, details, "details", detailsText);
    // Both buttons go off first, so one shown by an earlier Open does not remain when its label is
    // now empty.
    dialog::setActive(*this, submit, "submit", false);
    dialog::setActive(*this, cancel, "cancel", false);
    if (!submitText.empty()) {
        dialog::setText(*this, submitTextValue, "submitTextValue", submitText);
        dialog::setActive(*this, submit, "submit", true);
    }
    if (!cancelText.empty()) {
        dialog::setText(*this, cancelTextValue, "cancelTextValue", cancelText);
        dialog::setActive(*this, cancel, "cancel", true);
    }
    if (immediate)
        OpenWithoutAnimation();
    else
        startSequence(opening());
}

tp::Sequence PopUp::opening() {
    dialog::setCanvasActive(*this, canvas, true);
    // The fade is started as its own sequence and not awaited, so the panel dims while the box
    // zooms; only the zoom decides when the dialog counts as open.
    startSequence(dialog::fadePanel(*this, panel, kPanelOpacity, kStepSeconds));
    dialog::setScale(*this, popUpBox, "popUpBox", kShut);
    co_await dialog::zoomOpen(*this, &popUpBox, "popUpBox", kRest);
    isPopUpOpen = true;
}

void PopUp::OpenWithoutAnimation() {
    dialog::showAtOnce(*this, canvas, panel, popUpBox, "popUpBox", kRest);
    isPopUpOpen = true;
}

void PopUp::FadePanel(float target) {
    dialog::startPanelFade(*this, panel, target);
}

void PopUp::Submit() {
    dialog::playSound(&SoundManager::button);
    // An immediate dialog runs its callback before it starts to close; otherwise the callback is
    // handed to Close and runs after the closing.
    if (isImmediate) {
        // Copied: the callback may open the dialog again and replace onSubmit.
        tp::BoolCallback callback = onSubmit;
        call(callback);
        Close(nullptr);
    } else {
        Close(onSubmit);
    }
}

// Unlike Submit, this ignores isImmediate: the callback runs after the closing in both modes.
void PopUp::Cancel() {
    dialog::playSound(&SoundManager::button);
    Close(onCancel);
}

void PopUp::Close(tp::BoolCallback callback) {
    if (revivePopUp && revivePopUp->activeSelf()) {
        revivePopUp->setActive(false);
        dialog::setCanvasActive(*this, canvas, false);
        // Cleared before the callback, so code called from there sees the dialog as closed and may
        // open it again.
        isPopUpOpen = false;
        call(callback);
        return;
    }
    startSequence(closing(std::move(callback)));
}

// The callback is taken by value, so it lives in the sequence's own frame and survives the wait
// even if onSubmit or onCancel is replaced meanwhile.
tp::Sequence PopUp::closing(tp::BoolCallback callback) {
    co_await dialog::zoomShut(*this, &canvas, &panel, &popUpBox, "popUpBox");
    isPopUpOpen = false;
    call(callback);
}

// Shows the revive box without a zoom, so it counts as open as soon as this returns.
void PopUp::OpenRevivePopUp(tp::BoolCallback submitCallback, tp::BoolCallback cancelCallback) {
    dialog::setActive(*this, popUpBox, "popUpBox", false);
    dialog::setCanvasActive(*this, canvas, true);
    dialog::setActive(*this, revivePopUp, "revivePopUp", true);
    onSubmit = std::move(submitCallback);
    onCancel = std::move(cancelCallback);
    isPopUpOpen = true;
}

} // namespace framework
