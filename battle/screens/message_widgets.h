// Small widgets of the battle screens: a message shown for about three seconds, a pop-up and
// an info panel that hide themselves, and a category view.
#pragma once

#include <platform/core/component.h>
#include <platform/core/game_object.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

namespace tp {
class Text;
} // namespace tp

namespace battle {

class TavikUIMessage final : public tp::Component {
public:
    // The first live one.
    static inline tp::Handle<TavikUIMessage> Instance;

    tp::Handle<tp::GameObject> emptyCartWarning; // not used by code

    static void describe(tp::TypeDecl<TavikUIMessage>& d);
    // Shows the object for about three seconds from now; an earlier one stays as it is.
    void Show(tp::GameObject* object);
    void awake() override;
    void update() override;

    bool showing() const { return isShowing; }

private:
    tp::Handle<tp::GameObject> shownObject;
    float shownTime = 0;
    bool isShowing = false;
};

class TavikPointPopUpView final : public tp::Component {
public:
    tp::Handle<tp::Text> text; // not used by code

    static void describe(tp::TypeDecl<TavikPointPopUpView>& d);
    void Disable();
};

class TavikUIGameInfo final : public tp::Component {
public:
    // The first live one.
    static inline tp::Handle<TavikUIGameInfo> Instance;

    static void describe(tp::TypeDecl<TavikUIGameInfo>& d);
    void Hide();
    void awake() override;
};

class TavikUICategoryView final : public tp::Component {
public:
    tp::Handle<tp::GameObject> objectToActive; // not used by code

    static void describe(tp::TypeDecl<TavikUICategoryView>& d);
};

} // namespace battle
