// A component that keeps its object across scene loads, the first one for the whole run.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

namespace framework {

// Keeps its object across scene loads. The first one wins for the whole run; a later copy (the
// one in a reloaded scene) destroys its own object as it is created, before any other component
// of that object gets a callback.
class DontDestroy : public tp::Component {
public:
    // A destroyed object counts as none.
    static tp::Handle<DontDestroy> Instance;

    static void describe(tp::TypeDecl<DontDestroy>&) {}

    void awake() override;
};

} // namespace framework
