#pragma once

#include <memory>
#include <vector>

#include "board/skills/CampSkillBase.h"
#include "board/skills/CampSkillFlight.h"
#include "engine/core/Ref.h"

class Bubble;
class Camp;
class CampCell;
class CampObjectBase;
class CampPoolItemContainer;

// The clearing of a mission island: the board is held, the result banner plays, the cells sink one after
// another, the rewards are packed into bubbles that fly to the house, and at the end the island is removed
// and the board is given back.
class CampSkillMissionReward : public CampSkillBase {
  public:
    static constexpr float PRE_DELAY = 1.0f;
    static constexpr float TEXT_EFFECT_DELAY = 1.0f;
    static constexpr float DELAY_BETWEEN_HEALING = 0.1f;
    static constexpr float CELL_DROP_START = 2.0f;
    static constexpr float CELL_DROP_END = 4.0f;
    static constexpr float BUBBLE_RADIUS = 0.5f;
    static constexpr float RISE_HEIGHT = 1.0f;
    static constexpr float RISE_SECONDS = 1.0f;
    static constexpr float HOVER_SECONDS = 1.0f;
    static constexpr float FLIGHT_SECONDS = 1.0f;
    static constexpr float LAND_DELAY = 0.2f;
    static constexpr int ARROW_MISSION_UID = 5;
    static constexpr const char* TRAIL_EFFECT = "Eff_bubble_trail";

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
    bool showLightFX = false;
    int _intThrowCount = 0;

  private:
    // A bubble on its way: it rises, hovers, flies to the house along a curve, and lands a moment later.
    struct Throw {
        engine::Ref<Bubble> bubble;
        std::shared_ptr<CampPoolItemContainer> trail;
        engine::Vector3 from;
        engine::Vector3 raised;
        CampSkillFlight flight;
        float elapsed = 0;
    };

    void PackRewards();
    // Without bubbles the rewards wait beside the island in bubbles of the board's own wrapping.
    void WrapRemaining(engine::Vector3 at);
    void StartThrow(Bubble& bubble);
    // True once the throw has landed.
    bool StepThrow(Throw& flight, float delta);
    [[nodiscard]] bool TryGetHousePosition(engine::Vector3& out) const;
    void FinalStep();

    std::vector<Throw> _listThrows;
};
