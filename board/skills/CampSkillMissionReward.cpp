#include "board/skills/CampSkillMissionReward.h"

#include <fmt/format.h>

#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/ICampObject.h"
#include "board/engine/CampEngine.h"
#include "board/engine/CampEngineSeams.h"
#include "board/missions/CampMissionManager.h"
#include "board/objects/CampObjectBase.h"
#include "engine/core/Log.h"
#include "framework/Utility.h"

CampSkillMissionReward::CampSkillMissionReward(Camp& camp_, std::vector<CampCell*> cells,
                                               std::vector<CampObjectBase*> rewards, int missionuid_)
    : camp(&camp_), missionuid(missionuid_), _listCells(std::move(cells)), _listRewards(std::move(rewards)) {}

void CampSkillMissionReward::Ignite() {
    if (camp->engine != nullptr) {
        camp->engine->SetStateSuspend();
        _bSuspended = true;
    }
    _textTimer = PRE_DELAY;
    _timer = DELAY_BETWEEN_HEALING + PRE_DELAY + TEXT_EFFECT_DELAY;
    Vornalis::Utility::ShuffleList(_listCells);
    const float n = static_cast<float>(_listCells.size());
    _cellDropTimer = CELL_DROP_END + 1.0f;
    for (size_t i = 1; i <= _listCells.size(); ++i) {
        _listCells[i - 1]->DropToBottom(CELL_DROP_START + static_cast<float>(i - 1) / n);
        _cellDropTimer = CELL_DROP_END + static_cast<float>(i) / n;
    }
    if (_listRewards.empty()) _bRewardComplete = true;
}

void CampSkillMissionReward::UpdateMe(float delta) {
    if (isDone) return;
    _timer -= delta;
    _cellDropTimer -= delta;
    _textTimer -= delta;
    if (!_bTextShown && _textTimer <= 0) {
        _bTextShown = true;
        CampMissionManager::ShowMissionResultEffect(*camp);
    }
    if (!_bRewardComplete && _timer <= 0) {
        _timer = DELAY_BETWEEN_HEALING;
        PackRewards();
    }
    if (_cellDropTimer <= 0 && _bRewardComplete) {
        FinalStep();
        isDone = true;
    }
}

void CampSkillMissionReward::PackRewards() {
    _bRewardComplete = true;
    if (_listRewards.empty()) return;
    // The bubbles land by the house with the fewest sleepers; with no house, by the island, so no reward
    // is ever lost.
    engine::Vector3 at = camp->GetMissionIslandCenterPosition();
    ICreatureHouse* house = nullptr;
    if (camp->TryGetMostLessSleepHouse(house) && house != nullptr)
        for (const auto& cell : camp->Cells())
            if (cell->campobject != nullptr && cell->campobject->AsCreatureHouse() == house) {
                at = cell->campobject->GetPosition();
                break;
            }
    std::vector<CampObjectBase*> rewards;
    for (CampObjectBase* obj : _listRewards)
        if (obj != nullptr && !obj->IsTerminated()) rewards.push_back(obj);
    _listRewards.clear();
    if (rewards.empty()) return;
    if (const auto& wrap = CampEngineSeams::Instance().bubbles.wrapAndSpawn) {
        wrap(rewards, at, BUBBLE_RADIUS);
        return;
    }
    for (CampObjectBase* obj : rewards) {
        engine::Log::Warning(fmt::format("[CampSkillMissionReward] reward {} has no bubble; kept in its save",
                                         obj->ObjectID()));
        obj->Hide();
    }
}

void CampSkillMissionReward::FinalStep() {
    if (_bMissionDeleted) return;
    _bMissionDeleted = true;
    _bRewardComplete = true;
    if (_bSuspended && camp->engine != nullptr) {
        _bSuspended = false;
        camp->engine->SetStateIdle();
    }
    CampMissionManager::Instance().DeleteMission(*camp, missionuid);
    engine::Log::Info(fmt::format("미션 클리어 연출 완료후 날씨 시스템 체크 mission uid = {}", missionuid));
    CampMissionManager::PlayMissionCloud(*camp, "FADEIN");
}

void CampSkillMissionReward::Destroy() {
    // A skill dropped early still gives its hold back.
    if (_bSuspended && camp->engine != nullptr) camp->engine->SetStateIdle();
    _bSuspended = false;
    _listRewards.clear();
}
