// The battle game's message dialog: a text, up to two buttons and a callback for each, opened
// and closed with a dimming panel and a zooming box.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/methods.h>
#include <platform/core/sequence.h>
#include <platform/core/type_decl.h>

#include <string>

namespace tp {
class Canvas;
class GameObject;
class Image;
class Text;
} // namespace tp

namespace framework {

class PopUp final : public tp::Component {
public:
    // The first one created; a destroyed one counts as none.
    static inline tp::Handle<PopUp> Instance;

    tp::Handle<tp::Canvas> canvas;
    tp::Handle<tp::Image> panel;
    tp::Handle<tp::GameObject> popUpBox;
    tp::Handle<tp::GameObject> revivePopUp;
    tp::Handle<tp::Image> reviveSliceImage;
    tp::Handle<tp::GameObject> submit;
    tp::Handle<tp::GameObject> cancel;
    tp::Handle<tp::Text> submitTextValue;
    tp::Handle<tp::Text> cancelTextValue;
    tp::Handle<tp::Text> details;

    // Open only from the end of the opening zoom (0.2 s after Open) to the end of the closing.
    bool isPopUpOpen = false;
    bool isImmediate = false;
    tp::BoolCallback onSubmit;
    tp::BoolCallback onCancel;

    static void describe(tp::TypeDecl<PopUp>& d);
    static void resetStatics();

    // The title is not shown; an empty label hides its button. Both callbacks receive true.
    void Open(const std::string& title, const std::string& detailsText,
              const std::string& submitText, const std::string& cancelText, bool immediate,
              tp::BoolCallback submitCallback, tp::BoolCallback cancelCallback);
    // Runs the callback (when there is one) with true once the dialog has closed.
    void Close(tp::BoolCallback callback);
    void Submit();
    void Cancel();
    bool IsOpen() const { return isPopUpOpen; }
    void OpenRevivePopUp(tp::BoolCallback submitCallback, tp::BoolCallback cancelCallback);
    void OpenWithoutAnimation();
    void FadePanel(float target);

    void awake() override;

private:
    tp::Sequence opening();
    tp::Sequence closing(tp::BoolCallback callback);
};

} // namespace framework
