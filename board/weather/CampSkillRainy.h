#pragma once

#include "board/weather/CampWeatherSkill.h"

// Summer rain: drops puddles on empty cells of the player's board.
class CampSkillRainy : public CampWeatherSkill {
  public:
    // The generator's z scale while nothing pours.
    static constexpr float HIDDEN_SCALE_Z = -40;
    static constexpr const char* PUDDLE_GUIDE_KEY = "PUDDLETABCOUNT";
    static constexpr int PUDDLE_GUIDE_LIMIT = 6;

  protected:
    const char* GeneratorName() const override { return "RainGenerator"; }
    float HiddenScaleZ() const override { return HIDDEN_SCALE_Z; }
    void ReadyObject(CampObjectBase& obj) override;
    bool TickObject(CampObjectBase& obj) override;
    void FinishObject(CampObjectBase& obj) override;
    void Puddle() override;
};
