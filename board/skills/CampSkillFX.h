#pragma once

#include <memory>
#include <string>

#include "board/skills/CampSkillBase.h"
#include "engine/core/Math.h"

class CampPoolItemContainer;

// A pooled effect shown at a place for some seconds of frame time, then given back to its pool. The named
// board effects ("ImmunedEffect", "NoMoreDragonEffect", "TooTiredEffect", "NotEnoughCellEffect") play
// their animator's "PLAY" state; other effects are shown as they are.
class CampSkillFX : public CampSkillBase {
  public:
    static constexpr float IMMUNED_SECONDS = 3.0f;
    static constexpr float NOT_ENOUGH_CELL_SECONDS = 2.0f;

    CampSkillFX(std::string effectName_, float duration_, engine::Vector3 position_, bool playState_)
        : effectName(std::move(effectName_)),
          duration(duration_),
          position(position_),
          playState(playState_) {}

    void Ignite() override;
    void UpdateMe(float delta) override;
    void Destroy() override;

    std::string effectName;
    float duration = 0;
    engine::Vector3 position;
    bool playState = false;
    float _timer = 0;
    std::shared_ptr<CampPoolItemContainer> effectItem;
};
