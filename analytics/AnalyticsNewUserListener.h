#pragma once

#include "data/saves/NewUserListener.h"

// A reset of all save data starts the analytics manager's first session afresh.
class AnalyticsNewUserListener : public NewUserListener {
  public:
    void OnResetToNewUser() override;
};
