#pragma once

#include "engine/services/SocialSdk.h"

namespace engine {

// A test social SDK: events are only kept in memory (Events()).
class MemorySocialSdk : public SocialSdk {
  protected:
    void Deliver(const AppEvent& event) override {}
};

}  // namespace engine
