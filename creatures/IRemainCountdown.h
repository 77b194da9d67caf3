#pragma once

// A countdown a house shows over itself while creatures sleep in it, in whole seconds left.
class IRemainCountdown {
  public:
    virtual ~IRemainCountdown() = default;
    virtual void UpdateTimer(int sec) = 0;
};
