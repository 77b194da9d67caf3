#pragma once

// The first session of a first-play player: made when analytics starts (and on a reset of all save data),
// closed by the first application pause of the process.
class FirstTimeUserData {
  public:
    bool haspaused = false;
};
