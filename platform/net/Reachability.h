// Whether the machine can reach a network, in the terms the game reports.
#pragma once

namespace Platform::Net {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

struct Reachability {
    // A desktop has no carrier network: any interface that is up, is not loopback and has an
    // address counts as a local area network.
    static NetworkReachability Current();
};

}  // namespace Platform::Net
