// The needle turned each frame to the angle the wheel's animation wrote.
#include <battle/screens/wheel_needle.h>
#include <platform/core/game_object.h>
#include <platform/core/transform.h>

namespace battle {

void WheelNeedle::describe(tp::TypeDecl<WheelNeedle>& d) {
    d.field("needle", &WheelNeedle::needle).field("angle", &WheelNeedle::angle);
}

void WheelNeedle::lateUpdate() {
    if (tp::GameObject* live = needle.get())
        live->transform().setLocalEulerAngles({0, 0, angle});
}

} // namespace battle
