#pragma once

#include "board/behaviours/ConsumeBehaviour.h"

// A diamond: adds its amount to the diamonds. Without its consume row the tap fails and the object stays.
class DiamondConsume : public ConsumeBehaviour {
  public:
    void OnConsume(std::function<void(bool)> OnFinished) override;
};
