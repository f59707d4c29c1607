// The battle game's second dialog: the not-enough-coins box, and a message box meant for
// offers. Opens and closes like PopUp; the C key opens the coin box at any time.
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

class IncentivePopUp final : public tp::Component {
public:
    // The first one created; a destroyed one counts as none.
    static inline tp::Handle<IncentivePopUp> Instance;

    tp::Handle<tp::Canvas> canvas;
    tp::Handle<tp::Image> panel;
    tp::Handle<tp::GameObject> popUpBox;
    tp::Handle<tp::GameObject> coinPopUpBox;
    tp::Handle<tp::Text> buttonTextValue;
    tp::Handle<tp::GameObject> characterHolder;
    tp::Handle<tp::GameObject> watchAd;
    tp::Handle<tp::Text> details;
    // Destroyed when the dialog closes, if set.
    tp::Handle<tp::GameObject> showedCharacter;
    tp::Handle<tp::GameObject> characterImage;

    bool isIncentiveOpen = false;
    // Never set: the button callback runs after the closing animation.
    bool isImmediate = false;
    tp::BoolCallback onButton;

    static void describe(tp::TypeDecl<IncentivePopUp>& d);
    static void resetStatics();

    void OpenCoinPopUp();
    void Open(const std::string& detailsText, const std::string& buttonText, bool showCharacter,
              tp::BoolCallback buttonCallback);
    void ButtonAction();
    void Cancel(bool isCoinBox);
    void Close(tp::BoolCallback callback);
    // The closing animation of the coin box (isCoinBox) or the message box; the callback, when
    // there is one, receives true once the canvas is off.
    void StartClosing(tp::BoolCallback callback, bool isCoinBox);
    bool IsOpen() const { return isIncentiveOpen; }
    void OpenWithoutAnimation();
    void ActiveCharacterHolder();
    void FadePanel(float target);

    void awake() override;
    void update() override;

private:
    void useMainCamera();
    tp::Sequence opening(bool isCoinBox);
    tp::Sequence closing(tp::BoolCallback callback, bool isCoinBox);
};

} // namespace framework
