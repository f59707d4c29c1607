// The controls the player presses: buttons, toggles and groups of toggles.
#pragma once

#include <platform/core/component.h>
#include <platform/core/event.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>
#include <platform/ui/graphic.h>
#include <platform/ui/listener.h>
#include <platform/ui/pointer_events.h>

#include <vector>

namespace tp {

// A control that can be switched off and tints its target graphic (by default the image on
// its own object) for its state: normal, pressed or not interactable.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};

    // Its own switch and every canvas group above it.
    bool isInteractable() const;
    void setInteractable(bool on) {
        interactable = on;
        applyTint();
    }
    bool pressed() const { return pressed_; }

    void onPointerDown(const PointerEventData& event) override;
    void onPointerUp(const PointerEventData& event) override;

    void awake() override;
    void onEnable() override { applyTint(); }
    void onDisable() override;
    void lateUpdate() override { applyTint(); }

protected:
    template <class T>
    static void describeSelectable(TypeDecl<T>& d) {
        d.field("interactable", &Selectable::interactable)
            .field("targetGraphic", &Selectable::targetGraphic)
            .field("normalColor", &Selectable::normalColor)
            .field("pressedColor", &Selectable::pressedColor)
            .field("disabledColor", &Selectable::disabledColor);
    }
    void applyTint();

private:
    bool pressed_ = false;
};

class Button : public Selectable, public PointerClickHandler {
public:
    std::vector<ContentListener> onClick;
    // Listeners added by code, called after the content ones.
    Event<> clicked;

    static void describe(TypeDecl<Button>& d);

    // Clicks as a pointer would, when interactable.
    void click();
    void onPointerClick(const PointerEventData& event) override;
};

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
public:
    std::vector<ContentListener> onValueChanged;
    Event<bool> valueChanged;
    Handle<ToggleGroup> group;
    // Shown while on (enabled), hidden while off.
    Handle<Graphic> graphic;

    static void describe(TypeDecl<Toggle>& d);

    bool isOn() const { return isOn_; }
    // Tells the listeners when the value changes and `notify` holds.
    void setIsOn(bool on, bool notify = true);
    void onPointerClick(const PointerEventData& event) override;

    void awake() override;
    void onEnable() override;
    void onDestroy() override;

private:
    bool isOn_ = false;
};

// At most one of its toggles is on; with allowSwitchOff false, the one that is on stays on
// when clicked.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    static void describe(TypeDecl<ToggleGroup>& d) {
        d.field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    }

    void add(Toggle& toggle);
    void remove(const Toggle& toggle);
    // Turns the others off, telling their listeners.
    void turnedOn(const Toggle& toggle);
    bool anyOn() const;
    Toggle* activeToggle() const;

private:
    std::vector<Handle<Toggle>> toggles_;
};

} // namespace tp
