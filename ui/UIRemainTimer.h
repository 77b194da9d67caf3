#pragma once

#include <climits>

#include "creatures/IRemainCountdown.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The countdown over a creature house while creatures sleep in it; hidden until the house shows it.
class UIRemainTimer : public engine::Component, public IRemainCountdown {
  public:
    engine::Ref<engine::Text> txtTimer;
    int displayedSec = INT_MAX;

    // Writes the text only when the second changes.
    void UpdateTimer(int sec) override;

  protected:
    void Awake() override;
};
