/*
 * Holds one reachability value for the whole process, atomic so that threads can read and set it
 * without a lock.
 */
#include "engine/services/Reachability.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<NetworkReachability> current{NetworkReachability::ReachableViaLocalAreaNetwork};
}

NetworkReachability Reachability::Current() {
    return current.load();
}

void Reachability::Set(NetworkReachability reachability) {
    current.store(reachability);
}

}  // namespace engine
