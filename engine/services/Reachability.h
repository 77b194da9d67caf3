#pragma once

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

// The device's network link as the platform reports it; a desktop counts as on a local network.
class Reachability {
  public:
    static NetworkReachability Current();
    static void Set(NetworkReachability reachability);
};

}  // namespace engine
