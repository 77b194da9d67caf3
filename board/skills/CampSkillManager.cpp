/*
 * Owns the running board skills and drives them from one update call. The typed Add methods build
 * a skill and pass it to Add, which stores and ignites it; UpdateMe then updates it until it sets
 * isDone, calls its Destroy and frees it. Two lists share the work, so a skill may start another
 * while the pass is running.
 */
#include "board/skills/CampSkillManager.h"

#include "board/CampCell.h"
#include "board/objects/CampObjectBase.h"
#include "board/skills/CampSkillBase.h"
#include "board/skills/CampSkillClarify2.h"
#include "board/skills/CampSkillFX.h"
#include "board/skills/CampSkillMana.h"
#include "board/skills/CampSkillMissionReward.h"
#include "board/skills/CampSkillUnlockArea.h"

CampSkillManager& CampSkillManager::Instance() {
    static CampSkillManager manager;
    return manager;
}

void CampSkillManager::Init() {}

// Destroy runs on both lists before they are emptied, so that pool items and a held board are
// given back before the skills are freed.
void CampSkillManager::Clear() {
    for (auto& skill : skills_)
        skill->Destroy();
    for (auto& skill : added_)
        skill->Destroy();
    skills_.clear();
    added_.clear();
}

void CampSkillManager::Add(std::unique_ptr<CampSkillBase> skill) {
    CampSkillBase* raw = skill.get();
    // A skill added during the pass is updated from the next one.
    if (updating_)
        added_.push_back(std::move(skill));
    else
        skills_.push_back(std::move(skill));
    // Ignite runs at once, even for a skill waiting in added_. The raw pointer stays good after
    // the move because the lists hold pointers, not the skills themselves.
    raw->Ignite();
}

void CampSkillManager::UpdateMe(float delta) {
    // While this is set, Add leaves skills_ alone, so the vector cannot grow under a skill that is
    // being updated.
    updating_ = true;
    for (size_t i = 0; i < skills_.size(); ++i)
        if (!skills_[i]->isDone) skills_[i]->UpdateMe(delta);
    updating_ = false;
    // A skill's Destroy must not call Add: updating_ is false by now, so the new skill would go
    // straight into skills_ and invalidate the iterator.
    for (auto it = skills_.begin(); it != skills_.end();) {
        if ((*it)->isDone) {
            (*it)->Destroy();
            it = skills_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& skill : added_)
        skills_.push_back(std::move(skill));
    added_.clear();
}

void CampSkillManager::AddCampMissionRewardSkill(Camp& camp, const std::vector<CampCell*>& cells,
                                                 const std::vector<CampObjectBase*>& rewards,
                                                 int missionuid) {
    Add(std::make_unique<CampSkillMissionReward>(camp, cells, rewards, missionuid));
}

void CampSkillManager::AddCampClarifySkill(Camp& camp, CampCell& origin, int healAmount, int splitCount) {
    Add(std::make_unique<CampSkillClarify2>(camp, origin, healAmount, splitCount));
}

void CampSkillManager::AddCampUnlockAreaSkill(Camp& camp, int areaid) {
    Add(std::make_unique<CampSkillUnlockArea>(camp, areaid));
}

void CampSkillManager::AddCampCellImmunedEffectSkill(Camp&, CampCell& cell) {
    Add(std::make_unique<CampSkillFX>("ImmunedEffect", CampSkillFX::IMMUNED_SECONDS, cell.displayPos, true));
}

void CampSkillManager::AddCampNoMoreDragonEffectSkill(Camp&, CampCell& cell) {
    Add(std::make_unique<CampSkillFX>("NoMoreDragonEffect", CampSkillFX::IMMUNED_SECONDS, cell.displayPos,
                                      true));
}

void CampSkillManager::AddCampNoMoreDragonEffectSkill(CampObjectBase& object) {
    CampCell* cell = object.GetAnchorCell();
    Add(std::make_unique<CampSkillFX>("NoMoreDragonEffect", CampSkillFX::IMMUNED_SECONDS,
                                      cell != nullptr ? cell->displayPos : object.GetPosition(), true));
}

void CampSkillManager::AddCampManaSkill(Camp& camp, CampCell& origin, int manaAmount) {
    Add(std::make_unique<CampSkillMana>(camp, origin, manaAmount));
}

void CampSkillManager::AddCampTooTiredEffectSkill(Camp&, CampCell& cell) {
    Add(std::make_unique<CampSkillFX>("TooTiredEffect", CampSkillFX::IMMUNED_SECONDS, cell.displayPos, true));
}

void CampSkillManager::AddCampNotEnoughCellEffectSkill(engine::Vector3 position) {
    Add(std::make_unique<CampSkillFX>("NotEnoughCellEffect", CampSkillFX::NOT_ENOUGH_CELL_SECONDS, position,
                                      true));
}

void CampSkillManager::AddCampFX(const std::string& effectName, float duration, engine::Vector3 position) {
    Add(std::make_unique<CampSkillFX>(effectName, duration, position, false));
}

// Both lists count, since a reward started during a pass sits in added_ until it ends. A finished
// reward also counts until it is swept, so a tutorial started from its last step still waits.
bool CampSkillManager::HasMissionReward() const {
    for (const auto* list : {&skills_, &added_})
        for (const auto& skill : *list)
            if (dynamic_cast<const CampSkillMissionReward*>(skill.get()) != nullptr) return true;
    return false;
}
