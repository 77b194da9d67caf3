#pragma once

#include "engine/core/Component.h"

namespace engine {
class Routine;
}

// The root of the scene "Reconnect": one frame later the app starts again from the scene "Container".
class Reconnect : public engine::Component {
  protected:
    void Start() override;

  private:
    engine::Routine ReconnectRoutine();
};
