#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CampEngine;
class UIRemainTimer;

// Shows the wait for the next mission island on its cloud while the wait runs; the cloud's animator (on the
// same object) fades the cloud in when a wait runs while it is hidden.
class UIMissionCloudTimer : public engine::Component {
  public:
    static constexpr const char* kHiddenState = "HIDDEN";

    engine::Ref<CampEngine> campEngine;
    engine::Ref<UIRemainTimer> remainTimer;

  protected:
    void Update() override;
};
