#pragma once

#include "board/weather/CampWeatherSkill.h"

// Winter snow: weathers the objects; its puddle steps only pick a cell.
class CampSkillSnowy : public CampWeatherSkill {
  public:
    // The generator's z scale while nothing pours.
    static constexpr float HIDDEN_SCALE_Z = -2;

  protected:
    const char* GeneratorName() const override { return "SnowGenerator"; }
    float HiddenScaleZ() const override { return HIDDEN_SCALE_Z; }
    void ReadyObject(CampObjectBase& obj) override;
    bool TickObject(CampObjectBase& obj) override;
    void FinishObject(CampObjectBase& obj) override;
    void Puddle() override;
};
