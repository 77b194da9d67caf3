/*
 * Covers the cells of the awaited mission with puffs and shows the time left in their middle.
 * Update polls the board's MissionTimer each frame, switches the countdown on or off, and calls
 * LayOut when the user's mission level differs from the one last laid out. SetAlpha and LayOut
 * share _alpha, so puffs created later match those already faded.
 */
#include "ui/UIMissionCloudTimer.h"

#include <cmath>

#include "board/engine/CampEngine.h"
#include "data/CampEngineConfig.h"
#include "data/CampGeometry.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/specs/MissionSpec.h"
#include "data/specs/SpecManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/UIRemainTimer.h"

namespace {

// Mission rows whose energy has this value get no puff.
constexpr int kNoCell = -999;

void SetPuffAlpha(engine::GameObject& puff, float alpha) {
    for (engine::SpriteRenderer* sr : puff.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        engine::Color c = sr->color();
        c.a = alpha;
        sr->SetColor(c);
    }
}

}  // namespace

void UIMissionCloudTimer::SetAlpha(float alpha) {
    _alpha = alpha;
    for (const engine::Ref<engine::GameObject>& ref : _puffs)
        if (engine::GameObject* puff = ref.Get()) SetPuffAlpha(*puff, alpha);
}

void UIMissionCloudTimer::LayOut(int missionLevel) {
    // Recorded before the early returns, so a level without a spec is not looked up again every
    // frame.
    _laidOutLevel = missionLevel;
    for (const engine::Ref<engine::GameObject>& ref : _puffs)
        if (engine::GameObject* puff = ref.Get()) engine::Object::Destroy(puff);
    _puffs.clear();
    MissionSpec* spec = nullptr;
    if (!SpecManager::HasInstance() || !SpecManager::Instance()->TryGetMissionSpec(missionLevel, spec) ||
        !spec)
        return;
    engine::Vector3 sum{0, 0, 0};
    for (const MissionCellSpec& row : spec->listMissionCells) {
        const Vector2Int at = row.coordinate;
        if (row.energy == kNoCell || at.x < 0 || at.y < 0 || at.x >= CampEngineConfig::WIDTH ||
            at.y >= CampEngineConfig::HEIGHT)
            continue;
        engine::GameObject* puff = engine::Templates::Instantiate(puffTemplate, transform());
        if (puff == nullptr) return;
        puff->SetName("Puff");
        const engine::Vector3 world = CampGeometry::CellPositionToWorldPosition(at);
        puff->transform()->SetPosition(world);
        for (engine::SpriteRenderer* sr : puff->GetComponentsInChildren<engine::SpriteRenderer>(true))
            sr->SetSortingOrder(puffSortingOrder);
        SetPuffAlpha(*puff, _alpha);
        _puffs.emplace_back(puff);
        sum = sum + world;
    }
    // The countdown sits at the mean of the puff positions: puffs at x 1, 2 and 6 put it at x 3.
    // Its own z is kept, and with no puffs it stays where it was, which also avoids dividing by
    // zero.
    if (engine::Transform* holder = countdownHolder.Get(); holder && !_puffs.empty()) {
        const float n = static_cast<float>(_puffs.size());
        holder->SetPosition({sum.x / n, sum.y / n, holder->position().z});
    }
}

void UIMissionCloudTimer::Update() {
    UIRemainTimer* timer = remainTimer.Get();
    if (timer == nullptr) return;
    const CampEngine* board = campEngine.Get();
    const float left = board != nullptr ? board->MissionTimer : 0.0f;
    const bool waiting = left > 0;
    if (timer->gameObject()->activeSelf() != waiting) timer->gameObject()->SetActive(waiting);
    // When the wait ends only the countdown is switched off here; the puffs stay laid out.
    if (!waiting) return;
    // Rounded up so the last part of a second still reads as 1: 0.4 left shows 1, not 0.
    timer->UpdateTimer(static_cast<int>(std::ceil(left)));
    const BasicUserDataContainer* user = DataManager::UserData();
    const int level = user != nullptr ? user->missionlevel() : 0;
    // _laidOutLevel starts at -1, so even level 0, used when there is no user, is laid out once.
    if (level != _laidOutLevel) LayOut(level);
    // A wait resumed at start-up covers the area too.
    engine::Animator* cloud = gameObject()->GetComponent<engine::Animator>();
    // Play is called only from the hidden state; calling it every frame would keep restarting the
    // fade.
    if (cloud != nullptr && cloud->GetCurrentAnimatorStateInfo(0).IsName(kHiddenState)) cloud->Play("FADEIN");
}
