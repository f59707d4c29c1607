// Whether the device can reach the network, and how.
#pragma once

#include <cstdint>
#include <string_view>

namespace tp {

enum class NetworkReachability : int32_t {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

// A local network until told otherwise (the driver's "net offline"). It is the device's state,
// so a new run of the application keeps it.
NetworkReachability networkReachability();
void setNetworkReachability(NetworkReachability reachability);

std::string_view reachabilityName(NetworkReachability reachability);

} // namespace tp
