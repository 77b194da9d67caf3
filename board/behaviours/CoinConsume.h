#pragma once

#include "board/behaviours/ConsumeBehaviour.h"

// A coin: adds its amount to the coins. Without its consume row the tap fails and the object stays.
class CoinConsume : public ConsumeBehaviour {
  public:
    void OnConsume(std::function<void(bool)> OnFinished) override;
};
