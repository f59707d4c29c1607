// The offline notice: shown while the device cannot reach the network.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

namespace framework {

class NetStateCheck final : public tp::Component {
public:
    tp::Handle<tp::GameObject> NetCheckUI;
    float CheckIntervalTime = 0; // seconds between checks
    float netCheckTimer = 0;     // seconds since the last check

    static void describe(tp::TypeDecl<NetStateCheck>& d);

    void NetCheck();

    void update() override;
};

} // namespace framework
