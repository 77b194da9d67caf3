/*
 * Plays the end of a mission on a set of timers that start together in Ignite: the banner, the
 * sinking cells and the packing of rewards into bubbles. PackRewards starts throws, and StepThrow
 * moves each one from its own elapsed time. FinalStep gives the board back and deletes the mission
 * once; the skill is done when the cells have dropped, the rewards are dealt with and no throw is
 * left. The suspend taken in Ignite is paired with one return to idle, in FinalStep or else in
 * Destroy.
 */
#include "board/skills/CampSkillMissionReward.h"

#include <fmt/format.h>

#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/ICampObject.h"
#include "board/bubbles/Bubble.h"
#include "board/bubbles/BubbleManager.h"
#include "board/engine/CampEngine.h"
#include "board/missions/CampMissionManager.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/CampPoolItemContainer.h"
#include "board/objects/CampPoolManager.h"
#include "board/objects/ObjectService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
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
    // The first bubble leaves after 0.1 + 1.0 + 1.0 = 2.1 s, and later ones follow at least 0.1 s
    // apart.
    _timer = DELAY_BETWEEN_HEALING + PRE_DELAY + TEXT_EFFECT_DELAY;
    Vornalis::Utility::ShuffleList(_listCells);
    const float n = static_cast<float>(_listCells.size());
    _cellDropTimer = CELL_DROP_END + 1.0f;
    // Spreads the drops over one second in shuffled order. Four cells get 2.0, 2.25, 2.5 and 2.75,
    // and the timer ends at 4.0 + 4/4 = 5.0 s. An empty list also waits 5.0 s, from the value set
    // above, and never divides by n.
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
    for (auto it = _listThrows.begin(); it != _listThrows.end();) {
        if (!StepThrow(*it, delta)) {
            ++it;
            continue;
        }
        if (it->trail) it->trail->Release();
        it = _listThrows.erase(it);
        // The last landing ends the mission only when nothing is left to pack; otherwise a later
        // bubble brings the count back to zero.
        if (--_intThrowCount == 0 && _bRewardComplete) FinalStep();
    }
    // Covers a reward list that was empty or wrapped, where no landing calls FinalStep. After a
    // landing has called it, the second call does nothing.
    if (_cellDropTimer <= 0 && _bRewardComplete && _listThrows.empty()) {
        FinalStep();
        isDone = true;
    }
}

// The camp names the house but not its place, so the cells are searched for the object behind the
// same interface pointer. On false, out keeps the caller's value, which StepThrow uses as its
// fallback target.
bool CampSkillMissionReward::TryGetHousePosition(engine::Vector3& out) const {
    ICreatureHouse* house = nullptr;
    if (!camp->TryGetMostLessSleepHouse(house) || house == nullptr) return false;
    for (const auto& cell : camp->Cells())
        if (cell->campobject != nullptr && cell->campobject->AsCreatureHouse() == house) {
            out = cell->campobject->GetPosition();
            return true;
        }
    return false;
}

// One bubble a step: filled with the rewards in order and thrown to the house with the fewest sleepers.
void CampSkillMissionReward::PackRewards() {
    // Seconds can pass between Ignite and this step, so rewards terminated meanwhile are taken out
    // before one is used for the bubble's position.
    std::erase_if(_listRewards, [](CampObjectBase* obj) { return obj == nullptr || obj->IsTerminated(); });
    if (_listRewards.empty()) {
        // The last bubbles are still flying: the final step comes with the last landing.
        _bRewardComplete = true;
        return;
    }
    BubbleManager* bubbles = BubbleManager::HasInstance() ? BubbleManager::Instance() : nullptr;
    Bubble* bubble = bubbles != nullptr ? bubbles->Spawn() : nullptr;
    if (bubble == nullptr) {
        // No reward is ever lost: without a bubble to throw they wait in bubbles beside the island.
        WrapRemaining(camp->GetMissionIslandCenterPosition());
        return;
    }
    if (missionuid == ARROW_MISSION_UID) bubble->ShowArrowGuid();
    bubble->SetPosition(_listRewards.front()->GetPosition());
    size_t packed = 0;
    // Takes rewards from the front until the bubble is full. If a bubble held three, seven rewards
    // would leave as 3, 3 and 1, and a fourth step would find the list empty and mark the packing
    // complete.
    while (packed < _listRewards.size() && !bubble->IsFull())
        bubble->AddCampObject(_listRewards[packed++]);
    _listRewards.erase(_listRewards.begin(), _listRewards.begin() + static_cast<std::ptrdiff_t>(packed));
    StartThrow(*bubble);
}

void CampSkillMissionReward::WrapRemaining(engine::Vector3 at) {
    // Set first, so UpdateMe calls PackRewards no more, whether or not the wrapping works.
    _bRewardComplete = true;
    std::vector<CampObjectBase*> rewards;
    rewards.swap(_listRewards);
    if (rewards.empty()) return;
    if (BoardServices::Current().Objects().WrapAllAndSpawn(rewards, at, BUBBLE_RADIUS)) return;
    for (CampObjectBase* obj : rewards) {
        engine::Log::Warning(fmt::format("[CampSkillMissionReward] reward {} has no bubble; kept in its save",
                                         obj->ObjectID()));
        obj->Hide();
    }
}

// The bubble must already be in position, because the path starts from where its transform stands
// now. The trail is parented to the bubble and so needs no moving of its own.
void CampSkillMissionReward::StartThrow(Bubble& bubble) {
    showLightFX = true;
    ++_intThrowCount;
    Throw flight;
    flight.bubble = &bubble;
    flight.from = bubble.transform()->position();
    flight.raised = flight.from + engine::Vector3{0, RISE_HEIGHT, 0};
    if (CampPoolManager* pools = CampPoolManager::Instance()) flight.trail = pools->GetItem(TRAIL_EFFECT);
    if (engine::GameObject* trail = flight.trail ? flight.trail->GetItem() : nullptr) {
        trail->transform()->SetParent(bubble.transform(), false);
        trail->transform()->SetLocalPosition({0, 0, 0});
    }
    _listThrows.push_back(std::move(flight));
}

// Elapsed time picks the phase: rising until 1 s, hovering until 2 s, flying until 3 s, then
// resting until 3.2 s, when it returns true. A bubble that is gone also counts as landed, so the
// throw count can still reach zero.
bool CampSkillMissionReward::StepThrow(Throw& flight, float delta) {
    Bubble* bubble = flight.bubble.Get();
    if (bubble == nullptr) return true;
    const float before = flight.elapsed;
    flight.elapsed += delta;
    const float t = flight.elapsed;
    constexpr float flyFrom = RISE_SECONDS + HOVER_SECONDS;
    constexpr float landAt = flyFrom + FLIGHT_SECONDS;
    engine::Transform* at = bubble->transform();
    if (t < RISE_SECONDS) {
        const float k = t / RISE_SECONDS;
        at->SetPosition(flight.from + (flight.raised - flight.from) * k);
        return false;
    }
    // True in just one frame, the one that crosses 2 s. A long frame that jumps from the rise past
    // the hover still crosses it, so the curve is set before it is read below.
    if (before < flyFrom && t >= flyFrom) {
        // The way is chosen when the bubble sets off, to the house standing then, or back by the island.
        engine::Vector3 end = camp->GetMissionIslandCenterPosition();
        if (TryGetHousePosition(end)) {
            const engine::Vector2 offset = engine::Random::insideUnitCircle();
            end = end + engine::Vector3{offset.x * BUBBLE_RADIUS, offset.y * BUBBLE_RADIUS, 0};
        }
        // Keeps the bubble at one depth for the whole flight, whatever the depth of the house.
        end.z = flight.raised.z;
        flight.flight = CampSkillFlight(flight.raised, end, CampSkillFlight::RandomSide());
    }
    if (t < flyFrom) {
        at->SetPosition(flight.raised);
        return false;
    }
    // At 2.5 s the curve is read at 0.5. During the landing delay the value passes 1 and is
    // clamped, so the bubble rests at the end.
    at->SetPosition(flight.flight.At((t - flyFrom) / FLIGHT_SECONDS));
    return t >= landAt + LAND_DELAY;
}

void CampSkillMissionReward::FinalStep() {
    // Two places in UpdateMe call this, and the mission must be deleted once.
    if (_bMissionDeleted) return;
    _bMissionDeleted = true;
    _bRewardComplete = true;
    if (_bSuspended && camp->engine != nullptr) {
        // Cleared so that Destroy, which runs after this, does not set the board idle a second
        // time.
        _bSuspended = false;
        camp->engine->SetStateIdle();
    }
    CampMissionManager::Instance().DeleteMission(*camp, missionuid);
    engine::Log::Info(fmt::format("미션 클리어 연출 완료후 날씨 시스템 체크 mission uid = {}", missionuid));
    CampMissionManager::PlayMissionCloud(*camp, "FADEIN");
}

void CampSkillMissionReward::Destroy() {
    // A bubble still in the air stays where it is, with its rewards; its trail goes back.
    for (Throw& flight : _listThrows)
        if (flight.trail) flight.trail->Release();
    _listThrows.clear();
    // A skill dropped early still gives its hold back.
    if (_bSuspended && camp->engine != nullptr) camp->engine->SetStateIdle();
    _bSuspended = false;
    _listRewards.clear();
}
