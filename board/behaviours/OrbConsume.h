#pragma once

#include "board/behaviours/ConsumeBehaviour.h"

// A heal orb: starts the heal skill from its cell. Without its consume row the tap fails and the object
// stays.
class OrbConsume : public ConsumeBehaviour {
  public:
    void OnConsume(std::function<void(bool)> OnFinished) override;
};
