// The connectivity probe of the framework.
#pragma once

namespace framework {

class CNetwork {
public:
    static constexpr const char* kProbeAddressSetting = "network.probe_address";
    static constexpr int kTimeoutMilliseconds = 5000;

    CNetwork() = delete;

    // Whether a read of the settings' probe address opens; false on any failure, a missing
    // setting included. Blocks for up to the timeout: never call it from the frame loop.
    static bool HasInternet();
};

} // namespace framework
