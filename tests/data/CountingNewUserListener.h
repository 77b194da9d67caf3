#pragma once

#include "data/saves/NewUserListener.h"

// Counts the resets to a new player.
class CountingNewUserListener : public NewUserListener {
  public:
    explicit CountingNewUserListener(int& resets) : _resets(resets) {}
    void OnResetToNewUser() override { ++_resets; }

  private:
    int& _resets;
};
