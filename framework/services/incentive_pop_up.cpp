// The coin box and the message box: their opening, the button, the closing and the C key.
#include <framework/services/dialog_steps.h>
#include <framework/services/incentive_pop_up.h>
#include <framework/services/sound_manager.h>
#include <platform/camera/camera.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/ui/canvas.h>
#include <platform/ui/graphic.h>

#include <utility>

namespace framework {

namespace {

using dialog::kPanelOpacity;
using dialog::kShut;
using dialog::kStepSeconds;
// Runs a dialog with two boxes on one canvas, the coin box and the message box. OpenCoinPopUp and
// Open both lead into opening, which shuts both boxes and zooms up the chosen one; ButtonAction,
// Cancel and Close lead through StartClosing into closing. Both animations are sequences started
// on the component, so isIncentiveOpen follows them and not the calls: it turns true after the
// overshoot and false once the canvas is off.
constexpr tp::Vec3 kOpenRest{1, 1, 1};
constexpr tp::Vec3 kRest{1, 1, 0};
constexpr const char* kCoinBoxKey = "c";

} // namespace

void IncentivePopUp::describe(tp::TypeDecl<IncentivePopUp>& d) {
    // The validator at the end of this chain matters because awake and closing switch the canvas
    // off: a component on that object or below it would go off too.
    d.field("canvas", &IncentivePopUp::canvas)
        .field("panel", &IncentivePopUp::panel)
        .field("popUpBox", &IncentivePopUp::popUpBox)
        .field("coinPopUpBox", &IncentivePopUp::coinPopUpBox)
        .field("buttonTextValue", &IncentivePopUp::buttonTextValue)
        .field("characterHolder", &IncentivePopUp::characterHolder)
        .field("watchAd", &IncentivePopUp::watchAd)
        .field("details", &IncentivePopUp::details)
        .field("showedCharacter", &IncentivePopUp::showedCharacter)
        .field("characterImage", &IncentivePopUp::characterImage)
        .method("OpenCoinPopUp", &IncentivePopUp::OpenCoinPopUp)
        .method("ButtonAction", &IncentivePopUp::ButtonAction)
        .method("Cancel", &IncentivePopUp::Cancel)
        .method("OpenWithoutAnimation", &IncentivePopUp::OpenWithoutAnimation)
        .method("ActiveCharacterHolder", &IncentivePopUp::ActiveCharacterHolder)
        .method("FadePanel", &IncentivePopUp::FadePanel)
        .validate(
            [](const IncentivePopUp& p) { return dialog::checkCanvasPlacement(p, p.canvas); });
    d.state("isIncentiveOpen", &IncentivePopUp::isIncentiveOpen)
        .state("isImmediate", &IncentivePopUp::isImmediate);
}

void IncentivePopUp::resetStatics() {
    Instance = nullptr;
}

void IncentivePopUp::awake() {
    // Only the first live component goes on to hide its canvas and set the camera; a later one
    // leaves its canvas as the scene has it.
    if (Instance)
        return;
    Instance = this;
    dialog::setCanvasActive(*this, canvas, false);
    useMainCamera();
}

void IncentivePopUp::update() {
    if (engine().input().keyWentDown(kCoinBoxKey))
        OpenCoinPopUp();
}

// Repeated at each animated opening, because the main camera may have changed since awake. A
// missing canvas is passed over silently here, as setCanvasActive logs it.
void IncentivePopUp::useMainCamera() {
    if (canvas)
        canvas->setWorldCamera(tp::Camera::main());
}

void IncentivePopUp::OpenCoinPopUp() {
    useMainCamera();
    startSequence(opening(true));
}

void IncentivePopUp::Open(const std::string& detailsText, const std::string& buttonText,
                          bool showCharacter, tp::BoolCallback buttonCallback) {
    dialog::setActive(*this, characterImage, "characterImage", false);
    useMainCamera();
    dialog::playSound(&SoundManager::popUp);
    // Kept for ButtonAction and replaced by the next Open; closing does not clear it. An empty
    // callback is allowed, since it is tested before it is called.
    onButton = std::move(buttonCallback);
    dialog::setText(*this, details, "details", detailsText);
    // Puts the text view back first, because an earlier message may have left the character holder
    // on and the details off. ActiveCharacterHolder then swaps the two when a character is wanted.
    dialog::setActive(*this, characterHolder, "characterHolder", false);
    if (details)
        details->gameObject().setActive(true);
    if (showCharacter)
        ActiveCharacterHolder();
    // An empty text keeps the label the button already has, which may come from an earlier Open.
    if (!buttonText.empty())
        dialog::setText(*this, buttonTextValue, "buttonTextValue", buttonText);
    startSequence(opening(false));
}

void IncentivePopUp::ActiveCharacterHolder() {
    dialog::setActive(*this, characterHolder, "characterHolder", true);
    if (details)
        details->gameObject().setActive(false);
}

tp::Sequence IncentivePopUp::opening(bool isCoinBox) {
    dialog::setCanvasActive(*this, canvas, true);
    // Started and not awaited, so the panel fades in while the box zooms.
    startSequence(dialog::fadePanel(*this, panel, kPanelOpacity, kStepSeconds));
    // Both boxes are shut before either is switched on, so the chosen one grows from nothing and
    // never flashes at the size it had last time.
    dialog::setScale(*this, popUpBox, "popUpBox", kShut);
    dialog::setScale(*this, coinPopUpBox, "coinPopUpBox", kShut);
    dialog::setActive(*this, coinPopUpBox, "coinPopUpBox", isCoinBox);
    dialog::setActive(*this, popUpBox, "popUpBox", !isCoinBox);
    co_await dialog::zoomOpen(*this, isCoinBox ? &coinPopUpBox : &popUpBox,
                              isCoinBox ? "coinPopUpBox" : "popUpBox", kOpenRest);
    // zoomOpen ends at the overshoot, so the flag turns true about 0.2 s in, while the box is
    // still settling to its rest scale.
    isIncentiveOpen = true;
}

void IncentivePopUp::ButtonAction() {
    if (isImmediate) {
        // Calls a copy, so that a callback which assigns onButton, for example by calling Open,
        // does not destroy the function it is running in.
        tp::BoolCallback callback = onButton;
        if (callback)
            callback(true);
        StartClosing(nullptr, false);
    } else {
        StartClosing(onButton, false);
    }
}

void IncentivePopUp::Cancel(bool isCoinBox) {
    StartClosing(nullptr, isCoinBox);
}

void IncentivePopUp::Close(tp::BoolCallback callback) {
    StartClosing(std::move(callback), false);
}

void IncentivePopUp::StartClosing(tp::BoolCallback callback, bool isCoinBox) {
    startSequence(closing(std::move(callback), isCoinBox));
}

// The callback is taken by value so that it lives in the sequence across the waits; a reference
// would dangle once StartClosing had returned.
tp::Sequence IncentivePopUp::closing(tp::BoolCallback callback, bool isCoinBox) {
    co_await dialog::zoomShut(*this, &canvas, &panel, isCoinBox ? &coinPopUpBox : &popUpBox,
                              isCoinBox ? "coinPopUpBox" : "popUpBox");
    // Cleared before the callback runs, so a callback that asks IsOpen is told false.
    isIncentiveOpen = false;
    if (callback)
        callback(true);
    // Comes after the callback, which can therefore still reach the character.
    if (showedCharacter)
        engine().destroy(showedCharacter.get());
}

void IncentivePopUp::OpenWithoutAnimation() {
    dialog::showAtOnce(*this, canvas, panel, popUpBox, "popUpBox", kRest);
    isIncentiveOpen = true;
}

void IncentivePopUp::FadePanel(float target) {
    dialog::startPanelFade(*this, panel, target);
}

} // namespace framework
