// A component that keeps its object facing the main camera.
#pragma once

#include <platform/core/component.h>
#include <platform/core/type_decl.h>

namespace framework {

// Points the object's forward axis at the main camera every frame. World down is the up hint,
// so the object shows upside down relative to world up (content is made for that).
class Billboard : public tp::Component {
public:
    static void describe(tp::TypeDecl<Billboard>&) {}

    void update() override;
};

} // namespace framework
