// Turns the wheel's needle to the angle the wheel's animation writes, so that the needle and
// the multiplier come from one clip.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

namespace tp {
class GameObject;
}

namespace battle {

class WheelNeedle final : public tp::Component {
public:
    tp::Handle<tp::GameObject> needle;
    float angle = 0; // degrees about the needle's z

    static void describe(tp::TypeDecl<WheelNeedle>& d);

    void lateUpdate() override;
};

} // namespace battle
