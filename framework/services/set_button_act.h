// The button target that each press shows and hides in turn.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

namespace framework {

// A button's target that each press shows and hides in turn; the first press shows it.
class SetButtonAct final : public tp::Component {
public:
    tp::Handle<tp::GameObject> Object;

    static void describe(tp::TypeDecl<SetButtonAct>& d) {
        d.field("Object", &SetButtonAct::Object).method("OActive", &SetButtonAct::OActive);
    }

    void OActive();

private:
    bool shown_ = false;
};

} // namespace framework
