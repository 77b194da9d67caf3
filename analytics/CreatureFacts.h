#pragma once

// What the analytics ask of the creature roster: its total power, its live count, and its own catch-up
// after a pause (run first at every resume).
class CreatureFacts {
  public:
    virtual ~CreatureFacts() = default;
    virtual int TotalPower() = 0;
    virtual int Count() = 0;
    virtual void HandlePauseTime() = 0;
};

// No roster: no power, no creatures, nothing to catch up.
class NullCreatureFacts : public CreatureFacts {
  public:
    int TotalPower() override { return 0; }
    int Count() override { return 0; }
    void HandlePauseTime() override {}
};
