#pragma once

#include <vector>

#include "board/skills/CampSkillBase.h"

class Camp;
class CampCell;
class CampObjectBase;

// The clearing of a mission island: the board is held, the result banner plays, the cells sink one after
// another, the rewards go into bubbles by the house, and at the end the island is removed and the board
// is given back.
class CampSkillMissionReward : public CampSkillBase {
  public:
    static constexpr float PRE_DELAY = 1.0f;
    static constexpr float TEXT_EFFECT_DELAY = 1.0f;
    static constexpr float DELAY_BETWEEN_HEALING = 0.1f;
    static constexpr float CELL_DROP_START = 2.0f;
    static constexpr float CELL_DROP_END = 4.0f;
    static constexpr float BUBBLE_RADIUS = 0.5f;

    CampSkillMissionReward(Camp& camp_, std::vector<CampCell*> cells, std::vector<CampObjectBase*> rewards,
                           int missionuid_);

    void Ignite() override;
    void UpdateMe(float delta) override;
    void Destroy() override;

    Camp* camp = nullptr;
    int missionuid = 0;
    std::vector<CampCell*> _listCells;
    std::vector<CampObjectBase*> _listRewards;
    float _timer = 0;
    float _textTimer = 0;
    float _cellDropTimer = 0;
    bool _bRewardComplete = false;
    bool _bMissionDeleted = false;
    bool _bTextShown = false;
    bool _bSuspended = false;

  private:
    void PackRewards();
    void FinalStep();
};
