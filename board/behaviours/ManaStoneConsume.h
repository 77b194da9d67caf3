#pragma once

#include "board/behaviours/ConsumeBehaviour.h"

// A mana stone: starts the mana skill from its cell. Without its consume row the tap fails and the object
// stays.
class ManaStoneConsume : public ConsumeBehaviour {
  public:
    void OnConsume(std::function<void(bool)> OnFinished) override;
};
