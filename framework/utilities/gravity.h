// A component that stands its object upright on a round body.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

namespace tp {
class GameObject;
}

namespace framework {

// Stands the object upright on a round body: each frame it tells the character controller on
// the object which way is away from the planet's centre and turns the object's up that way.
class Gravity : public tp::Component {
public:
    // The body whose centre the object stands on.
    tp::Handle<tp::GameObject> planet;

    static void describe(tp::TypeDecl<Gravity>& d) { d.field("planet", &Gravity::planet); }

    void update() override;
};

} // namespace framework
