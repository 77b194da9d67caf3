#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class Camp;
class CampCell;
class CampObjectBase;
class CampSkillBase;

// Runs the board skills: each one is ignited when added and updated in the board's frame loop; a skill
// that is done is destroyed after the pass.
class CampSkillManager {
  public:
    static CampSkillManager& Instance();

    void Init();
    void UpdateMe(float delta);
    // Drops every skill without running it further.
    void Clear();

    void AddCampMissionRewardSkill(Camp& camp, const std::vector<CampCell*>& cells,
                                   const std::vector<CampObjectBase*>& rewards, int missionuid);
    // Heal orbs from a cell: splitCount first orbs sharing healAmount.
    void AddCampClarifySkill(Camp& camp, CampCell& origin, int healAmount, int splitCount);
    void AddCampUnlockAreaSkill(Camp& camp, int areaid);
    void AddCampCellImmunedEffectSkill(Camp& camp, CampCell& cell);
    void AddCampNoMoreDragonEffectSkill(Camp& camp, CampCell& cell);
    // At the object's cell; an object without a cell shows the effect where it stands.
    void AddCampNoMoreDragonEffectSkill(CampObjectBase& object);
    // Mana from a cell to the chest island.
    void AddCampManaSkill(Camp& camp, CampCell& origin, int manaAmount);
    void AddCampTooTiredEffectSkill(Camp& camp, CampCell& cell);
    void AddCampNotEnoughCellEffectSkill(engine::Vector3 position);
    void AddCampFX(const std::string& effectName, float duration, engine::Vector3 position);
    bool IsStable() const { return skills_.empty() && added_.empty(); }
    int RunningCount() const { return static_cast<int>(skills_.size()); }
    // A mission island's reward (banner, sinking, rewards) is under way.
    bool HasMissionReward() const;

  private:
    void Add(std::unique_ptr<CampSkillBase> skill);

    std::vector<std::unique_ptr<CampSkillBase>> skills_;
    std::vector<std::unique_ptr<CampSkillBase>> added_;
    bool updating_ = false;
};
