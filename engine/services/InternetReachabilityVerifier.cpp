/*
 * Stores the new status before raising the event, so a listener that calls status() already sees
 * it.
 */
#include "engine/services/InternetReachabilityVerifier.h"

namespace engine {

void InternetReachabilityVerifier::SetStatus(Status status) {
    if (status == status_) return;
    status_ = status;
    statusChangedDelegate(status);
}

}  // namespace engine
