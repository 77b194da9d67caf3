#pragma once

#include "analytics/CreatureFacts.h"

// The analytics' view of the dragon roster.
class RosterCreatureFacts : public CreatureFacts {
  public:
    int TotalPower() override;
    int Count() override;
    void HandlePauseTime() override;
};
