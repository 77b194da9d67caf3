#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// Watches whether the internet is really reachable (not only a network link). The platform backend, or a
// test, reports what it found through SetStatus; listeners hear every change.
class InternetReachabilityVerifier : public Component {
  public:
    enum class Status { NotChecked = 0, Offline = 1, Checking = 2, Failed = 3, Verified = 4 };

    Status status() const { return status_; }
    // Raises statusChangedDelegate when the status changes.
    void SetStatus(Status status);

    Event<Status> statusChangedDelegate;

  private:
    Status status_ = Status::NotChecked;
};

}  // namespace engine
