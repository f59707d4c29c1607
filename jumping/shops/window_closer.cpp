// The OK button hides its window.
#include <jumping/shops/window_closer.h>

namespace jumping {

void windowCloser::describe(tp::TypeDecl<windowCloser>& d) {
    d.field("window", &windowCloser::window).method("closeWindow", &windowCloser::closeWindow);
}

void windowCloser::closeWindow() {
    if (tp::GameObject* shown = window.get())
        shown->setActive(false);
}

} // namespace jumping
