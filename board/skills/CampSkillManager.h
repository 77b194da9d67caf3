#pragma once

#include <memory>
#include <vector>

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
    int RunningCount() const { return static_cast<int>(skills_.size()); }

  private:
    void Add(std::unique_ptr<CampSkillBase> skill);

    std::vector<std::unique_ptr<CampSkillBase>> skills_;
    std::vector<std::unique_ptr<CampSkillBase>> added_;
    bool updating_ = false;
};
