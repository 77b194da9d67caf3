/*
 * Charges items over time into the host's saved list and releases one per tap. Initialize loads
 * the spec and the display slots once; OnSpawn then binds the saved data, fills or catches up the
 * list and starts ChargingRoutine, which rolls an item after each interval until CanCharging says
 * no. The list chargedItems is the shared state: taps, the routine and the return from a pause
 * change it, and UpdateChargedItemDisplay brings the shown skins in line afterwards. OnDespawn
 * drops the data pointer, which is why most methods test it.
 */
#include "board/behaviours/ChargeBehaviour.h"

#include <fmt/format.h>

#include <algorithm>

#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/engine/CampEngine.h"
#include "board/objects/BnWSpriteRenderer.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/ObjectService.h"
#include "board/objects/ObjectSkin.h"
#include "data/GameConst.h"
#include "data/registries/AssetManager.h"
#include "data/saves/CampObjectData.h"
#include "data/specs/ObjectSpec.h"
#include "data/specs/SpecManager.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

constexpr const char* UPPER_SKIN = "imgUpper";
constexpr const char* CHARGE_PIVOT = "pivotCharge";
constexpr float ITEM_DEPTH_STEP = 0.01f;

struct ShrinkStep {
    float upTo;
    float scale;
};
// Ordered by rising upTo, because ShrinkScale takes the first step that fits.
constexpr ShrinkStep SHRINK_STEPS[] = {{0.34f, 0.6f}, {0.67f, 0.8f}};

struct TintOfType {
    SkinColorType type;
    GameConst::Tint tint;
};
constexpr TintOfType UPPER_TINTS[] = {
    {SkinColorType::NORMAL, GameConst::SKIN_COLOR_NORMAL},
    {SkinColorType::DEAD, GameConst::SKIN_COLOR_DEAD},
    {SkinColorType::COMPLETE_DEAD, GameConst::SKIN_COLOR_COMPLETE_DEAD},
};

}  // namespace

// Without a spec row for the host's id there is nothing to charge, so the behaviour removes
// itself. The upper skin and the charge pivots are optional: charging works without them, only
// with less to show.
void ChargeBehaviour::Initialize(CampObjectBase* obj) {
    ObjectBehaviour::Initialize(obj);
    ChargeBehaviourSpec* row = nullptr;
    SpecManager* specs = SpecManager::Instance();
    if (obj == nullptr || specs == nullptr || !specs->TryGetChargeBehaviourSpec(obj->ObjectID(), row) ||
        row == nullptr) {
        Remove();
        return;
    }
    spec = *row;
    if (ObjectSkin* skin = obj->newSkin.Get()) {
        if (engine::Transform* upper = skin->transform()->Find(UPPER_SKIN))
            upperSkin = upper->gameObject()->GetComponent<BnWSpriteRenderer>();
    }
    InitChargeItemPivots();
}

// The three lists grow together, so one index means the same slot in all of them. A skin without
// the pivot leaves them empty.
void ChargeBehaviour::InitChargeItemPivots() {
    CampObjectBase* host = hostObject.Get();
    ObjectSkin* skin = host ? host->newSkin.Get() : nullptr;
    engine::Transform* pivot = skin ? skin->transform()->Find(CHARGE_PIVOT) : nullptr;
    if (pivot == nullptr) return;
    for (int i = 0; i < pivot->childCount(); ++i) {
        engine::Transform* place = pivot->GetChild(i);
        engine::Vector3 local = place->localPosition();
        // Each slot sits a little further along negative z than the one before, so that items do
        // not share a depth: slot 0 is at -0.01, slot 2 at -0.03.
        local.z = -ITEM_DEPTH_STEP * static_cast<float>(i) - ITEM_DEPTH_STEP;
        place->SetLocalPosition(local);
        listItemPivots.emplace_back(place->gameObject());
        listItemSkins.emplace_back();
        shownIDs_.push_back(0);
    }
}

int ChargeBehaviour::ChargedCount() const {
    return data ? static_cast<int>(data->chargedItems.size()) : 0;
}

float ChargeBehaviour::RollInterval() const {
    return static_cast<float>(engine::Random::Range(spec.minTime, spec.maxTime));
}

void ChargeBehaviour::OnSpawn() {
    CampObjectBase* host = hostObject.Get();
    charging_ = false;
    rollFailureLogged_ = false;
    // -1 means no closed time is waiting to be taken off the first interval; 0 or more is a number
    // of seconds.
    realtimeElapsed = -1;
    remainChargingTime = 3.402823466e+38f;
    data = (host && host->data) ? &host->data->chargeData : nullptr;
    if (data == nullptr) return;
    CheckShrinking();
    std::vector<int>& items = data->chargedItems;
    // A list holding only this marker asks for a full charge. It is cleared first, as the marker
    // is not an item; a failed roll leaves the list shorter than maxChargeCount.
    if (items.size() == 1 && items.front() == CampObjectData::CHARGE_FILL_ON_SPAWN) {
        items.clear();
        for (int i = 0; i < spec.maxChargeCount; ++i)
            ItemCharge();
    }
    // An id that can never be released would block the items charged before it.
    std::erase_if(items, [](int id) { return id <= 0; });
    // Runs after the fill and the clean-up, since both change how much room is left, and before
    // StartCharging, whose routine uses up realtimeElapsed.
    if (IsRealTimeCharging() && CanCharging()) CatchUpClosedTime();
    UpdateChargedItemDisplay();
    StartCharging();
}

// Credits whole steps of minTime seconds and leaves the rest to the routine. With minTime 60 and
// 150 seconds gone, two items are charged, the start moves on by 120 seconds and realtimeElapsed
// is 30.
void ChargeBehaviour::CatchUpClosedTime() {
    const int64_t now = engine::Clock::NowTicks();
    // At least one second, because a step of 0 would never bring elapsed down and the loop would
    // not end.
    const int64_t step = static_cast<int64_t>(std::max(spec.minTime, 1));
    int64_t elapsed = (now - data->chargeStarTime) / engine::Clock::TicksPerSecond;
    if (elapsed < 0) {
        // The clock was turned back: start the interval over from now.
        data->chargeStarTime = now;
        realtimeElapsed = 0;
        return;
    }
    while (elapsed > step) {
        elapsed -= step;
        // The credited time moves the start on, so the same closed time is never counted twice.
        data->chargeStarTime += step * engine::Clock::TicksPerSecond;
        // Once the list is full or a roll fails, the remaining time is dropped and the start is
        // set to now, so a full object does not save up time for later.
        if (!ItemCharge() || !CanCharging()) {
            realtimeElapsed = -1;
            data->chargeStarTime = now;
            return;
        }
    }
    realtimeElapsed = elapsed;
}

void ChargeBehaviour::OnDespawn() {
    charging_ = false;
    chargingRoutine = {};
    for (int i = 0; i < static_cast<int>(listItemSkins.size()); ++i)
        HideChargedItem(i);
    // The pointer leads into the host's record and must not outlive this spawn; with it null,
    // ChargedCount is 0 and CanCharging is false.
    data = nullptr;
}

bool ChargeBehaviour::IsTapable() const {
    // A tap with no free cell still reaches OnTap, which shows why nothing happens.
    return ChargedCount() > 0;
}

void ChargeBehaviour::OnTap(std::function<void(bool)> OnFinished) {
    CampObjectBase* host = hostObject.Get();
    Camp* camp = CampEngine::ActiveCamp();
    bool result = false;
    // On a full board the effect appears at the host's cell, or at its own position when it has
    // none. The items stay charged and OnFinished gets false.
    if (host == nullptr || camp == nullptr || camp->GetEmptyCellCount() == 0) {
        if (host) {
            CampCell* origin = host->campcell();
            BoardServices::Current().Objects().AddNotEnoughCellEffect(origin ? origin->displayPos
                                                                             : host->transform()->position());
        }
    } else if (ChargedCount() > 0) {
        result = TryItemRelease();
    }
    if (OnFinished) OnFinished(result);
}

bool ChargeBehaviour::TryItemRelease() {
    CampObjectBase* host = hostObject.Get();
    if (host == nullptr || ChargedCount() == 0) return false;
    // The newest item leaves first, and it is taken off the list only after it has been placed, so
    // a failed spawn loses nothing.
    const int id = data->chargedItems.back();
    if (!CampEngine::SpawnObjectToNearCell(host->campcell(), id)) return false;
    // The placing may have ended this life (a statue completing on the new object, say).
    if (data == nullptr || data->chargedItems.empty()) return true;
    data->chargedItems.pop_back();
    UpdateChargedItemDisplay();
    return true;
}

// With a capacity of 10, 3 left gives 0.3 and scale 0.6, 6 left gives 0.6 and scale 0.8, and 7
// left keeps full size. A capacity of 0 or less returns 1 before the division.
float ChargeBehaviour::ShrinkScale(int tapsLeft, int capacity) {
    if (capacity <= 0) return 1;
    const float f = static_cast<float>(tapsLeft) / static_cast<float>(capacity);
    for (const ShrinkStep& step : SHRINK_STEPS)
        if (f <= step.upTo) return step.scale;
    return 1;
}

void ChargeBehaviour::CheckShrinking() {
    CampObjectBase* host = hostObject.Get();
    // A count of -1 must not reach ShrinkScale: the negative fraction would match the first step
    // and shrink the host to 0.6.
    if (host == nullptr || data == nullptr || data->remainChargeableCount == -1) return;
    host->UpdateShinkingScale(ShrinkScale(data->remainChargeableCount, spec.maxChargeCount));
}

void ChargeBehaviour::ResumeCharing() {
    if (!charging_) StartCharging();
}

void ChargeBehaviour::StartCharging() {
    if (data == nullptr || !gameObject()->activeInHierarchy()) return;
    // Set before the start, because the routine clears it when it ends. Should it end inside
    // StartCoroutine, with nothing to charge, the flag is already false and the returned handle is
    // not kept.
    charging_ = true;
    engine::RoutineHandle handle = StartCoroutine(ChargingRoutine());
    chargingRoutine = charging_ ? handle : engine::RoutineHandle{};
}

bool ChargeBehaviour::CanCharging() const {
    if (data == nullptr) return false;
    // Two conditions apply: room in the list, and charges remaining. A limit of -1 switches off
    // the second.
    return ChargedCount() < spec.maxChargeCount && (spec.limit == -1 || data->remainChargeableCount > 0);
}

bool ChargeBehaviour::ItemCharge() {
    if (data == nullptr) return false;
    int id = 0;
    // An id of 0 or less counts as a failed roll, which keeps unreleasable ids out of the list.
    if (!spec.diceResult.TryRollDice(id) || id <= 0) {
        // Once per object: the next interval would only repeat it.
        if (!rollFailureLogged_)
            engine::Log::Error(fmt::format("[Charge] no item rolled for {}", spec.objectID));
        rollFailureLogged_ = true;
        return false;
    }
    data->chargedItems.push_back(id);
    return true;
}

// Only hosts of this chain type are credited for time while the game was closed; others begin a
// fresh interval at each spawn.
bool ChargeBehaviour::IsRealTimeCharging() const {
    CampObjectBase* host = hostObject.Get();
    return host && host->ChainType() == ObjectChainType::AncientStatue;
}

engine::Routine ChargeBehaviour::ChargingRoutine() {
    while (CanCharging()) {
        remainChargingTime = RollInterval();
        // Leftover closed time shortens the first interval only: a roll of 100 with 30 seconds
        // carried waits 70. The saved start is left alone here because CatchUpClosedTime has
        // already set it; every other interval stamps its own.
        if (IsRealTimeCharging() && realtimeElapsed != -1) {
            remainChargingTime -= static_cast<float>(realtimeElapsed);
            engine::Log::Info(fmt::format("이어서 차징 : {}", remainChargingTime));
            realtimeElapsed = -1;
        } else if (data != nullptr) {
            data->chargeStarTime = engine::Clock::NowTicks();
        }
        // At least one frame a step, whatever the interval rolled.
        do {
            co_await engine::NextFrame{};
            remainChargingTime -= engine::Time::deltaTime();
        } while (remainChargingTime > 0);
        // Asked again because the wait spans frames, in which a despawn or the credit after a
        // pause may have ended the charging.
        if (!CanCharging()) break;
        ItemCharge();
        UpdateChargedItemDisplay();
    }
    charging_ = false;
    chargingRoutine = {};
}

void ChargeBehaviour::OnApplicationPause(bool paused) {
    if (paused) {
        pauseStart = engine::Clock::UtcNowTicks();
        return;
    }
    if (!charging_ || data == nullptr) return;
    // A clock turned back during the pause counts as no time passed. Otherwise the pause comes off
    // the running interval: 10 seconds left and 70 paused give -60, and with rolls of 40 two items
    // are charged and 20 seconds remain.
    remainChargingTime -=
        static_cast<float>(std::max<int64_t>(0, engine::Clock::UtcNowTicks() - pauseStart)) /
        engine::Clock::TicksPerSecond;
    bool charged = false;
    while (remainChargingTime < 0 && CanCharging()) {
        const float interval = RollInterval();
        // An interval of 0 would not raise the remaining time, so the loop stops there instead of
        // charging without end.
        if (interval <= 0 || !ItemCharge()) break;
        charged = true;
        remainChargingTime += interval;
    }
    // The paused time is credited now; a later catch-up starts after it.
    if (charged && IsRealTimeCharging()) data->chargeStarTime = engine::Clock::NowTicks();
    UpdateChargedItemDisplay();
}

void ChargeBehaviour::SetSkinColor(SkinColorType type) {
    // A type that is not in UPPER_TINTS leaves the upper sprite as it is; the shown items get the
    // type either way.
    if (BnWSpriteRenderer* upper = upperSkin.Get()) {
        for (const TintOfType& t : UPPER_TINTS)
            if (t.type == type) upper->SetBnW(t.tint);
    }
    for (const auto& item : listItemSkins)
        if (engine::GameObject* go = item.Get())
            if (ObjectSkin* skin = go->GetComponent<ObjectSkin>()) skin->SetSkinColor(type);
}

// Rebuilds only slots that are empty or show another id, so unchanged skins stay. Items beyond the
// last pivot stay charged but are not shown, and a slot whose skin failed to load is tried again
// at the next update.
void ChargeBehaviour::UpdateChargedItemDisplay() {
    const int count = ChargedCount();
    for (int i = 0; i < static_cast<int>(listItemPivots.size()); ++i) {
        if (i < count) {
            if (!listItemSkins[i] || shownIDs_[i] != data->chargedItems[i]) {
                HideChargedItem(i);
                ShowChargeItem(i);
            }
        } else {
            HideChargedItem(i);
        }
    }
}

void ChargeBehaviour::ShowChargeItem(int index) {
    if (listItemPivots.empty() || index < 0 || index >= static_cast<int>(listItemPivots.size())) return;
    // Also covers missing data, for which ChargedCount is 0, so the read below is within the list.
    if (index >= ChargedCount()) return;
    const int id = data->chargedItems[index];
    ObjectSpec* row = nullptr;
    SpecManager* specs = SpecManager::Instance();
    if (specs == nullptr || !specs->TryGetObjectSpec(id, row) || row == nullptr) {
        engine::Log::Error(fmt::format("차지된 아이템의 스펙 가져오기 실패 {}", id));
        return;
    }
    engine::GameObject* place = listItemPivots[index].Get();
    engine::GameObject* skin =
        AssetManager::Instance()->GetObjectSkinWithoutCollider(row->skinName, row->level);
    if (place == nullptr || skin == nullptr) return;
    engine::Log::Info(fmt::format("ShowChargeItem Count{}  index:{}", listItemSkins.size(), index));
    listItemSkins[index] = skin;
    shownIDs_[index] = id;
    // Parented first, since the local position and scale set next are relative to the pivot.
    skin->transform()->SetParent(place->transform(), false);
    skin->transform()->SetLocalPosition(engine::Vector3::zero);
    skin->transform()->SetLocalScale(engine::Vector3::one);
    skin->SetActive(true);
}

void ChargeBehaviour::HideChargedItem(int index) {
    if (index < 0 || index >= static_cast<int>(listItemSkins.size())) return;
    if (engine::GameObject* skin = listItemSkins[index].Get()) {
        skin->SetActive(false);
        engine::Object::Destroy(skin);
    }
    // The slot and its id are cleared together, so the next update sees an empty slot and can fill
    // it again.
    listItemSkins[index].Reset();
    shownIDs_[index] = 0;
}
