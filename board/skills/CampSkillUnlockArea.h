#pragma once

#include <vector>

#include "board/skills/CampSkillBase.h"
#include "data/specs/CellData.h"

class Camp;

// Opens the cells of an area, one a frame at most, then shows the area's tutorial.
class CampSkillUnlockArea : public CampSkillBase {
  public:
    static constexpr float DELAY_BETWEEN_HEALING = 0.01f;

    CampSkillUnlockArea(Camp& camp_, int areaid_);

    void Ignite() override { _timer = DELAY_BETWEEN_HEALING; }
    void UpdateMe(float delta) override;

    Camp* camp = nullptr;
    int areaid = 0;
    float _timer = 0;
    std::vector<CellData> targetCoordinates;

  private:
    void Unlock(const CellData& cell);
};
