// Controls that tint for their state: buttons clicked, toggles switched, and their groups.
#include <platform/core/game_object.h>
#include <platform/ui/canvas.h>
#include <platform/ui/selectable.h>

#include <algorithm>

namespace tp {

// Turns pointer events into tints, clicks and toggle switches. Interactability combines the
// control's own flag with the state of the canvas groups above, and since those can change without
// telling the control, the tint is applied again in each lateUpdate. A toggle joins its group when
// enabled, and the group switches the others off through setIsOn, which runs their listeners as
// well.
bool Selectable::isInteractable() const {
    return interactable && groupStateOf(gameObject()).interactable;
}

void Selectable::awake() {
    if (!targetGraphic)
        targetGraphic = gameObject().getComponent<Graphic>();
    applyTint();
}

// Drops the press, so a control disabled while held does not come back looking pressed.
void Selectable::onDisable() {
    pressed_ = false;
    applyTint();
}

void Selectable::applyTint() {
    Graphic* graphic = targetGraphic.get();
    if (!graphic)
        return;
    // Tested first, so a control that loses interactability while held shows the disabled color.
    if (!isInteractable())
        graphic->setTint(disabledColor);
    else if (pressed_)
        graphic->setTint(pressedColor);
    else
        graphic->setTint(normalColor);
}

void Selectable::onPointerDown(const PointerEventData&) {
    pressed_ = isInteractable();
    applyTint();
}

void Selectable::onPointerUp(const PointerEventData&) {
    pressed_ = false;
    applyTint();
}

void Button::describe(TypeDecl<Button>& d) {
    describeSelectable(d);
    d.field("onClick", &Button::onClick).validate([](const Button& b) {
        return checkListeners(b.onClick, "onClick");
    });
}

void Button::click() {
    if (!isActiveAndEnabled() || !isInteractable())
        return;
    invokeAll(onClick);
    clicked.raise();
}

void Button::onPointerClick(const PointerEventData&) {
    click();
}

void Toggle::describe(TypeDecl<Toggle>& d) {
    describeSelectable(d);
    d.field("isOn", &Toggle::isOn_)
        .field("group", &Toggle::group)
        .field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged)
        .validate(
            [](const Toggle& t) { return checkListeners(t.onValueChanged, "onValueChanged"); });
}

void Toggle::awake() {
    Selectable::awake();
    // Matches the graphic to the value read from content without telling listeners, since nothing
    // has switched.
    if (Graphic* g = graphic.get())
        g->setEnabled(isOn_);
}

void Toggle::onEnable() {
    Selectable::onEnable();
    if (ToggleGroup* g = group.get()) {
        // Joins before announcing itself. If several toggles of a group start on, each one enabled
        // turns the earlier ones off, so the last stays on.
        g->add(*this);
        if (isOn_)
            g->turnedOn(*this);
    }
}

void Toggle::onDestroy() {
    if (ToggleGroup* g = group.get())
        g->remove(*this);
}

void Toggle::setIsOn(bool on, bool notify) {
    // Unchanged values stop here, so a group turning off toggles that are already off runs no
    // listeners.
    if (on == isOn_)
        return;
    // Stored before the group and the listeners are called, so they read the new value. With
    // notify false this toggle's listeners stay quiet, but those of toggles the group turns off
    // still run.
    isOn_ = on;
    if (Graphic* g = graphic.get())
        g->setEnabled(on);
    if (on)
        if (ToggleGroup* g = group.get())
            g->turnedOn(*this);
    if (notify) {
        invokeAll(onValueChanged, MethodArg(std::in_place_type<bool>, on));
        valueChanged.raise(on);
    }
}

void Toggle::onPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !isInteractable())
        return;
    // Guards clicks only; setIsOn(false) from code can still leave the group with none on.
    if (isOn_ && group && !group->allowSwitchOff)
        return;
    setIsOn(!isOn_);
}

void ToggleGroup::add(Toggle& toggle) {
    // Disabling does not remove a toggle, so enabling it again would otherwise list it twice.
    for (const auto& t : toggles_)
        if (t.refersTo(&toggle))
            return;
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::remove(const Toggle& toggle) {
    // Also sweeps out handles whose toggle is gone.
    std::erase_if(toggles_, [&](const Handle<Toggle>& t) { return !t || t.refersTo(&toggle); });
}

void ToggleGroup::turnedOn(const Toggle& toggle) {
    // Listeners run inside setIsOn and may add or remove toggles, which would invalidate iteration
    // over toggles_ itself.
    const auto snapshot = toggles_;
    for (const auto& t : snapshot)
        if (Toggle* other = t.get(); other && other != &toggle)
            other->setIsOn(false);
}

bool ToggleGroup::anyOn() const {
    return activeToggle() != nullptr;
}

Toggle* ToggleGroup::activeToggle() const {
    for (const auto& t : toggles_)
        if (Toggle* toggle = t.get(); toggle && toggle->isOn())
            return toggle;
    return nullptr;
}

} // namespace tp
