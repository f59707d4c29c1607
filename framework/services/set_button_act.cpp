// Each press flips the target, the first one showing it.
#include <framework/services/set_button_act.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>

namespace framework {

void SetButtonAct::OActive() {
    if (!Object) {
        tp::logError(tp::describeOwner(this) + ": no Object");
        return;
    }
    Object->setActive(!shown_);
    shown_ = !shown_;
}

} // namespace framework
