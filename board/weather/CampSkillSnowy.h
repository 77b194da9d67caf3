#pragma once

#include "board/weather/CampWeatherSkill.h"

// Winter snow: weathers the objects; its puddle steps only pick a cell.
class CampSkillSnowy : public CampWeatherSkill {
  protected:
    const char* GeneratorName() const override { return "SnowGenerator"; }
    float HiddenScaleZ() const override { return -2; }
    void ReadyObject(CampObjectBase& obj) override;
    bool TickObject(CampObjectBase& obj) override;
    void FinishObject(CampObjectBase& obj) override;
    void Puddle() override;
};
