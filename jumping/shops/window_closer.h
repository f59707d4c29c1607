// The OK button of a small window that only informs (the free gems just paid, a first-open
// hint): it hides the window.
#pragma once

#include <platform/core/component.h>
#include <platform/core/game_object.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

namespace jumping {

class windowCloser final : public tp::Component {
public:
    tp::Handle<tp::GameObject> window;

    static void describe(tp::TypeDecl<windowCloser>& d);
    void closeWindow();
};

} // namespace jumping
