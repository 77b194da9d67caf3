#pragma once

#include <vector>

#include "engine/services/SocialSdk.h"

namespace engine {

// A test social SDK: events are only kept in memory. SetFailing makes every delivery fail.
class MemorySocialSdk : public SocialSdk {
  public:
    // Every event delivered, oldest first.
    const std::vector<AppEvent>& Events() const { return events_; }
    void SetFailing(bool failing) { failing_ = failing; }

  protected:
    bool Deliver(const AppEvent& event) override {
        if (failing_) return false;
        events_.push_back(event);
        return true;
    }

  private:
    std::vector<AppEvent> events_;
    bool failing_ = false;
};

}  // namespace engine
