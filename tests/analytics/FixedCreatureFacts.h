#pragma once

#include "analytics/CreatureFacts.h"

// A roster of given power and count that counts its pause-time catch-ups.
class FixedCreatureFacts : public CreatureFacts {
  public:
    FixedCreatureFacts(int power, int count, int* handled = nullptr)
        : _power(power), _count(count), _handled(handled) {}
    int TotalPower() override { return _power; }
    int Count() override { return _count; }
    void HandlePauseTime() override {
        if (_handled) ++*_handled;
    }

  private:
    int _power;
    int _count;
    int* _handled;
};
