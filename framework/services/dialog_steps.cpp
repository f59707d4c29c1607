// The shared dialog steps, each skipped with a line in the log when its scene reference is missing.
#include <framework/services/dialog_steps.h>
#include <framework/services/sound_manager.h>
#include <framework/utilities/actions.h>
#include <platform/core/component_registry.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>
#include <platform/core/transform.h>
#include <platform/ui/canvas.h>
#include <platform/ui/graphic.h>

#include <string>

namespace framework::dialog {

namespace {

// Carries out the small scene changes that dialogs are built from: switching objects on and off,
// setting text, opacity and scale, fading and zooming. A step whose scene handle is empty reports
// through missing and does nothing more, so a partly wired dialog still runs its other steps.
// zoomOpen and zoomShut chain the single steps into animations: what they await holds them back,
// what they start on the owner runs beside them.
void missing(const tp::Component& owner, std::string_view field) {
    tp::logError(tp::describeOwner(&owner) + ": no " + std::string(field));
}

} // namespace

void setCanvasActive(const tp::Component& owner, const tp::Handle<tp::Canvas>& canvas,
                     bool active) {
    if (!canvas)
        return missing(owner, "canvas");
    canvas->gameObject().setActive(active);
}

void setActive(const tp::Component& owner, const tp::Handle<tp::GameObject>& object,
               std::string_view field, bool active) {
    if (!object)
        return missing(owner, field);
    object->setActive(active);
}

void setOpacity(const tp::Component& owner, const tp::Handle<tp::Image>& panel, float opacity) {
    if (!panel)
        return missing(owner, "panel");
    panel->color.a = opacity;
}

void setScale(const tp::Component& owner, const tp::Handle<tp::GameObject>& object,
              std::string_view field, tp::Vec3 scale) {
    if (!object)
        return missing(owner, field);
    object->transform().setLocalScale(scale);
}

void setText(const tp::Component& owner, const tp::Handle<tp::Text>& text, std::string_view field,
             const std::string& value) {
    if (!text)
        return missing(owner, field);
    text->setText(value);
}

// Not a coroutine itself: the handle is tested, and a missing panel logged, at the call and not
// when the returned sequence is awaited. zoom works the same way.
tp::Sequence fadePanel(const tp::Component& owner, const tp::Handle<tp::Image>& panel, float target,
                       float seconds) {
    if (!panel) {
        missing(owner, "panel");
        return {};
    }
    return Actions::FadeTo(*panel, target, seconds);
}

tp::Sequence zoom(const tp::Component& owner, const tp::Handle<tp::GameObject>& object,
                  std::string_view field, tp::Vec3 scale, float seconds) {
    if (!object) {
        missing(owner, field);
        return {};
    }
    return Actions::ZoomTo(*object, scale, seconds);
}

// box points at the owner's field, so the handle is read afresh for each zoom; an object destroyed
// during the first one is logged by the second. The field must outlive the sequence, and so must
// the characters behind the field name.
tp::Sequence zoomOpen(tp::Component& owner, const tp::Handle<tp::GameObject>* box,
                      std::string_view field, tp::Vec3 rest) {
    co_await zoom(owner, *box, field, kOvershoot, kStepSeconds);
    // Started and not awaited, so a caller awaiting zoomOpen goes on after the overshoot, 0.2 s
    // in, while the box takes another 0.2 s to settle.
    owner.startSequence(zoom(owner, *box, field, rest, kStepSeconds));
}

tp::Sequence zoomShut(tp::Component& owner, const tp::Handle<tp::Canvas>* canvas,
                      const tp::Handle<tp::Image>* panel, const tp::Handle<tp::GameObject>* box,
                      std::string_view field) {
    // Runs beside the zooms: the fade takes 0.2 s and the two zooms 0.4 s together, so the canvas
    // stays on long enough for the fade to finish.
    owner.startSequence(fadePanel(owner, *panel, 0, kStepSeconds));
    co_await zoom(owner, *box, field, kOvershoot, kStepSeconds);
    co_await zoom(owner, *box, field, kShut, kStepSeconds);
    setCanvasActive(owner, *canvas, false);
}

void showAtOnce(const tp::Component& owner, const tp::Handle<tp::Canvas>& canvas,
                const tp::Handle<tp::Image>& panel, const tp::Handle<tp::GameObject>& box,
                std::string_view field, tp::Vec3 rest) {
    setCanvasActive(owner, canvas, true);
    setOpacity(owner, panel, kPanelOpacity);
    setScale(owner, box, field, rest);
}

void startPanelFade(tp::Component& owner, const tp::Handle<tp::Image>& panel, float target) {
    // Only a target of exactly 1 clears the panel first; with 0.7 its present opacity is left as
    // it is before the fade starts.
    if (target == 1)
        setOpacity(owner, panel, 0);
    owner.startSequence(fadePanel(owner, panel, target, kStepSeconds));
}

// The argument is a pointer to member, so a caller can name a source such as &SoundManager::popUp
// without having a live service. With no service the call returns silently, without a log line.
void playSound(tp::Handle<tp::AudioSource> SoundManager::*source) {
    if (SoundManager* sounds = SoundManager::Instance.get())
        sounds->PlaySound(sounds->*source, 0, 0, 1, 1);
}

std::string checkCanvasPlacement(const tp::Component& owner, const tp::Handle<tp::Canvas>& canvas) {
    // An unset canvas is no placement error; setCanvasActive logs it when a dialog tries to use
    // it.
    if (!canvas)
        return {};
    const tp::GameObject& canvasObject = canvas->gameObject();
    const tp::GameObject& own = owner.gameObject();
    if (&canvasObject == &own || own.isChildOf(canvasObject))
        return "canvas: the component must not sit on the canvas object it switches off, nor "
               "below it";
    return {};
}

} // namespace framework::dialog
