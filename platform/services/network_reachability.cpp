// The process's network state.
#include <platform/services/network_reachability.h>

namespace tp {

namespace {

// Keeps one process-wide reachability value that the getter reads and the setter overwrites, with
// no lock and no notice to readers, who must ask again to see a change.
NetworkReachability& current() {
    static NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    return reachability;
}

} // namespace

NetworkReachability networkReachability() {
    return current();
}

void setNetworkReachability(NetworkReachability reachability) {
    current() = reachability;
}

std::string_view reachabilityName(NetworkReachability reachability) {
    switch (reachability) {
    case NetworkReachability::NotReachable:
        return "not reachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
        return "carrier data network";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
        return "local area network";
    }
    // Reached only by a value outside the enumerators, such as a cast 3.
    return "?";
}

} // namespace tp
