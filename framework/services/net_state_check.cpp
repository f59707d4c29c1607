// The offline notice follows the network state at each check.
#include <framework/services/net_state_check.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/services/network_reachability.h>

namespace framework {

// Counts frame time in update and, once the interval has passed, has NetCheck show or hide the
// notice to match the network state.
void NetStateCheck::describe(tp::TypeDecl<NetStateCheck>& d) {
    d.field("NetCheckUI", &NetStateCheck::NetCheckUI)
        .field("CheckIntervalTime", &NetStateCheck::CheckIntervalTime)
        .field("netCheckTimer", &NetStateCheck::netCheckTimer)
        .method("NetCheck", &NetStateCheck::NetCheck);
}

void NetStateCheck::update() {
    // The comparison is strict: with an interval of 5 and frames of 0.5 s, a timer at 5.0 still
    // waits and 5.5 triggers the check.
    if (netCheckTimer > CheckIntervalTime) {
        NetCheck();
        netCheckTimer = 0;
    }
    netCheckTimer += engine().time().deltaTime;
}

void NetStateCheck::NetCheck() {
    if (tp::GameObject* notice = NetCheckUI.get())
        notice->setActive(tp::networkReachability() == tp::NetworkReachability::NotReachable);
}

} // namespace framework
