#pragma once

#include "board/behaviours/ConsumeBehaviour.h"

// A pearl: adds its amount to the pearls. Without its consume row the tap fails and the object stays.
class PearlConsume : public ConsumeBehaviour {
  public:
    void OnConsume(std::function<void(bool)> OnFinished) override;
};
