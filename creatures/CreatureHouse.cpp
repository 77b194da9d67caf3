/*
 * Runs the sleep and the waiting list of a board house. A creature that lies down gets a SleepInfo
 * here and a wake-up time in its own record; doSleeping counts the entries down frame by frame and
 * hands finished ones to OnSleepFinished, which wakes them or, at the limit of active creatures,
 * moves them to the waiting list. Despawning the house turns out the sleepers with their remaining
 * seconds, then the waiting ones. The methods that empty a list swap it out before calling its
 * creatures, since their reactions may come back to the house.
 */
#include "creatures/CreatureHouse.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "creatures/CreatureSkin.h"
#include "creatures/DragonBase.h"
#include "creatures/DragonManager.h"
#include "creatures/IRemainCountdown.h"
#include "data/CampEngineConfig.h"
#include "data/saves/CampDragonData.h"
#include "data/specs/SpecManager.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kRemainTimerPath = "pivotUI/uiRemainTimer";
}

// A start later than the present means the local clock was set back, so the elapsed time cannot be
// worked out from it.
bool CreatureHouse::TimePair::IsCorrupted() const {
    return engine::Clock::NowTicks() < from;
}

void CreatureHouse::InitHouse() {
    HouseSpec* spec = nullptr;
    hasHouseSpec =
        SpecManager::HasInstance() && SpecManager::Instance()->TryGetHouseSpec(ObjectID(), spec) && spec;
    if (hasHouseSpec)
        houseSpec = *spec;
    else
        engine::Log::Error(fmt::format("[집] 하우스 스펙 없음: {}", ObjectID()));
    // Dropped so that RemainTimer searches again under the present skin.
    uiRemainTimer.Reset();
    ShowSleepingTimer(false);
}

namespace {
// The countdown under the skin, wherever the skin sits below the house.
engine::Transform* FindRemainTimer(engine::Transform* at, int depth) {
    // Looks from this transform before its children, depth first; called with depth 4, the search
    // goes on down to four levels below the house.
    if (engine::Transform* found = at->Find(kRemainTimerPath)) return found;
    if (depth == 0) return nullptr;
    for (int i = 0; i < at->childCount(); ++i)
        if (engine::Transform* found = FindRemainTimer(at->GetChild(i), depth - 1)) return found;
    return nullptr;
}
}  // namespace

engine::Text* CreatureHouse::RemainTimer() {
    if (engine::Text* text = uiRemainTimer.Get()) return text;
    engine::Transform* found = FindRemainTimer(transform(), 4);
    if (!found) return nullptr;
    engine::Text* text = found->gameObject()->GetComponentInChildren<engine::Text>(true);
    uiRemainTimer = engine::Ref<engine::Text>(text);
    return text;
}

void CreatureHouse::OnSpawn() {
    CampObjectBase::OnSpawn();
    listSleepingInfos.clear();
    listWaitingCreatures.clear();
    uiRemainTimer.Reset();
    ShowSleepingTimer(false);
    if (sleepingRoutine) StopCoroutine(sleepingRoutine);
    sleepingRoutine = StartCoroutine(doSleeping());
}

void CreatureHouse::OnDespawn() {
    // Sleepers go first: this also stops doSleeping, so no countdown ends a sleep while the
    // waiting creatures are being turned out.
    ForceWakeUpAllCreatures();
    ForceKickOutAllCreatures();
    CampObjectBase::OnDespawn();
}

void CreatureHouse::ShowSleepingTimer(bool show) {
    engine::Transform* timer = FindRemainTimer(transform(), 4);
    if (!timer) return;
    timer->gameObject()->SetActive(show);
    // A countdown hides itself when it first wakes: shown once more, it stays.
    if (show && !timer->gameObject()->activeSelf()) timer->gameObject()->SetActive(true);
}

void CreatureHouse::UpdateSleepingTimer(float seconds) {
    engine::Transform* timer = FindRemainTimer(transform(), 4);
    if (auto* countdown = timer ? timer->gameObject()->GetComponent<IRemainCountdown>() : nullptr) {
        const bool counts = seconds > 0.0f && std::isfinite(seconds);
        // INT_MAX / 2 keeps the cast in range; a negative, zero or non-finite time shows as 0.
        countdown->UpdateTimer(counts ? static_cast<int>(std::min(seconds, float(INT_MAX / 2))) : 0);
        return;
    }
    // A skin with a bare text for its countdown.
    if (engine::Text* text = RemainTimer()) text->SetText(FormatRemain(seconds));
}

std::string CreatureHouse::FormatRemain(float seconds) {
    const long long total = seconds > 0.0f && std::isfinite(seconds) ? static_cast<long long>(seconds) : 0;
    const long long h = total / 3600;
    const long long m = (total % 3600) / 60;
    const long long s = total % 60;
    // 3725 seconds give h 1, m 2, s 5 and read "1h 2m"; 125 seconds read "2m 5s". Fractions are
    // cut, so 0.9 reads "0s".
    if (h > 0) return fmt::format("{}h {}m", h, m);
    if (m > 0) return fmt::format("{}m {}s", m, s);
    return fmt::format("{}s", s);
}

// A recovery speed of 1.0 with a bonus of 0.5 gives rate 1.5, and 3000 / 1.5 = 2000 seconds. A
// rate that is zero, negative, NaN or infinite falls back to the unscaled default, and the result
// for a very small rate is capped at INT_MAX / 2 before the cast.
int CreatureHouse::CalcSleepingTime(float recoverySpeed, float bonusStat) {
    const float rate = recoverySpeed * (bonusStat + 1.0f);
    if (!(rate > 0.0f) || !std::isfinite(rate)) {
        engine::Log::Error(fmt::format("[집] 회복 속도가 잘못됨: {} x {}", recoverySpeed, bonusStat + 1.0f));
        return CampEngineConfig::SLEEP_DEFAULT_SEC;
    }
    const float seconds = static_cast<float>(CampEngineConfig::SLEEP_DEFAULT_SEC) / rate;
    if (seconds >= static_cast<float>(INT_MAX / 2)) return INT_MAX / 2;
    return static_cast<int>(seconds);
}

int CreatureHouse::CalcSleepingTime(const DragonBase& creature) const {
    return CalcSleepingTime(creature.RecoverySpeed(), houseSpec.bonusStat);
}

engine::Vector3 CreatureHouse::HomePosition() const {
    return transform()->position();
}

void CreatureHouse::AddSleepingCreature(DragonBase& creature) {
    if (CreatureSkin* skin = creature.Skin()) skin->SetAnimTrigger("sleep");
    creature.SetPosition(HomePosition());
    // Zero or more is time still owed from a sleep that ForceWakeUpAllCreatures broke off, and
    // zero counts as owed; a negative value means a fresh sleep of full length.
    int duration = creature.GetSleepDistrubedRemainSec();
    if (duration >= 0) {
        creature.ClearSleepDistrubedRemainSec();
    } else {
        duration = CalcSleepingTime(creature);
    }
    StartCreatureSleep(creature, duration);
}

// For a creature loaded in mid-sleep: DragonBase::ContinueSleep passes the seconds left until its
// saved wake-up time, so no length is worked out here.
void CreatureHouse::AddContinueSleepingCreature(DragonBase& creature, int duration) {
    if (CreatureSkin* skin = creature.Skin()) skin->SetAnimTrigger("off");
    creature.SetPosition(HomePosition());
    StartCreatureSleep(creature, duration);
}

// The sleep is kept in three forms: remainSec drives the countdown, time lets
// ReCalculateSleepDuration work out the rest from the clock, and the creature's record gets the
// house and the wake-up time for a restart.
void CreatureHouse::StartCreatureSleep(DragonBase& creature, int duration) {
    creature.SetSleepingHouseUID(HouseUID());
    SleepInfo info;
    info.creatureUID = creature.UID();
    info.houseGUID = HouseUID();
    info.remainSec = static_cast<float>(duration);
    info.time.from = engine::Clock::NowTicks();
    info.time.to = info.time.from + static_cast<int64_t>(duration) * engine::Clock::TicksPerSecond;
    listSleepingInfos.push_back(info);
    ShowSleepingTimer(true);
    creature.SetAwakeTick(duration);
}

engine::Routine CreatureHouse::doSleeping() {
    float min = std::numeric_limits<float>::max();
    co_await engine::NextFrame{};
    while (true) {
        const float dt = engine::Time::deltaTime();
        // Backwards, so that erasing entry i leaves the indexes still to come unchanged. The
        // bounds are tested again since OnSleepFinished can lead to calls that shorten the list.
        for (int i = static_cast<int>(listSleepingInfos.size()) - 1; i >= 0; --i) {
            if (i >= static_cast<int>(listSleepingInfos.size())) continue;
            listSleepingInfos[i].remainSec -= dt;
            if (listSleepingInfos[i].remainSec <= 0.0f) {
                // A copy, since the erase destroys the entry. It is erased before the call, so the
                // house no longer counts the creature as a sleeper while it reacts.
                const SleepInfo done = listSleepingInfos[i];
                listSleepingInfos.erase(listSleepingInfos.begin() + i);
                OnSleepFinished(done);
                // min is carried from frame to frame, so without the reset the finished sleeper's
                // value would remain the lowest and hold the timer at zero.
                min = std::numeric_limits<float>::max();
            }
        }
        for (const SleepInfo& info : listSleepingInfos)
            min = std::min(min, info.remainSec);
        if (!listSleepingInfos.empty()) {
            UpdateSleepingTimer(min);
        } else {
            ShowSleepingTimer(false);
            min = std::numeric_limits<float>::max();
        }
        co_await engine::NextFrame{};
    }
}

void CreatureHouse::OnSleepFinished(const SleepInfo& info) {
    engine::Log::Info(fmt::format("[집] 크리처 {} 수면 종료", info.creatureUID));
    DragonBase* creature = nullptr;
    if (!DragonManager::Instance().TryGetCreature(info.creatureUID, creature) || !creature) {
        engine::Log::Error(fmt::format("[심각] 수면 종료한 크리처 UID:{} 없음!", info.creatureUID));
        return;
    }
    creature->SetSleepingHouseUID(0);
    if (DragonManager::Instance().IsReachMaximumActiveCreatureCount()) {
        // Still asleep on the list: it wakes rested when the house lets it out.
        AddWaitingCreatures(*creature);
        return;
    }
    creature->OnWakeUp();
}

// Wakes the sleepers fully rested, with no look at the active creature limit that OnSleepFinished
// respects. doSleeping keeps running on the emptied list.
void CreatureHouse::AwakeAllCreaturesByMissonClear() {
    std::vector<SleepInfo> infos;
    infos.swap(listSleepingInfos);
    for (const SleepInfo& info : infos) {
        DragonBase* creature = nullptr;
        if (!DragonManager::Instance().TryGetCreature(info.creatureUID, creature) || !creature) {
            engine::Log::Error(fmt::format("[심각] 수면 종료한 크리처 UID:{} 없음!", info.creatureUID));
            continue;
        }
        creature->SetSleepingHouseUID(0);
        creature->OnWakeUp();
    }
    ShowSleepingTimer(false);
}

// Goes by the clock rather than by remainSec: a 3000 second sleep begun 1200 seconds ago leaves
// 1800, and one past its end leaves 0.
void CreatureHouse::ReCalculateSleepDuration(SleepInfo& info) const {
    const int64_t length = (info.time.to - info.time.from) / engine::Clock::TicksPerSecond;
    const int64_t elapsed = (engine::Clock::NowTicks() - info.time.from) / engine::Clock::TicksPerSecond;
    info.remainSec = static_cast<float>(std::max<int64_t>(0, length - elapsed));
}

void CreatureHouse::ForceWakeUpAllCreatures() {
    if (sleepingRoutine) StopCoroutine(sleepingRoutine);
    sleepingRoutine = {};
    std::vector<SleepInfo> infos;
    infos.swap(listSleepingInfos);
    for (SleepInfo& info : infos) {
        DragonBase* creature = nullptr;
        if (!DragonManager::Instance().TryGetCreature(info.creatureUID, creature) || !creature) {
            engine::Log::Error(fmt::format("[심각] 수면중이던 크리처 UID:{} 없음!", info.creatureUID));
            continue;
        }
        creature->SetSleepingHouseUID(0);
        // With the clock behind the start, elapsed would be negative and the sleep would grow, so
        // the creature wakes rested instead.
        if (info.time.IsCorrupted()) {
            creature->OnWakeUp();
        } else {
            ReCalculateSleepDuration(info);
            creature->OnSleepDisturbed(info.remainSec);
        }
    }
    ShowSleepingTimer(false);
}

void CreatureHouse::ForceKickOutAllCreatures() {
    std::vector<engine::Ref<DragonBase>> waiting;
    waiting.swap(listWaitingCreatures);
    for (const engine::Ref<DragonBase>& ref : waiting) {
        DragonBase* creature = ref.Get();
        if (!creature) continue;
        // Creatures whose sleep ended at the active limit are on this list too; they get their
        // stamina back, the others just leave.
        if (creature->IsSleepingState())
            creature->OnWakeUp();
        else
            creature->OnHomeDestroyed();
    }
}

void CreatureHouse::MakeWakeUp(DragonBase& creature) {
    creature.OnWakeUp();
}

bool CreatureHouse::TryGetWaitingCreatureList(std::vector<engine::Ref<DragonBase>>*& out) {
    out = &listWaitingCreatures;
    return true;
}

// Entries whose creature no longer exists are cleared from the waiting list in the same pass.
void CreatureHouse::ForgetCreature(const DragonBase& creature) {
    const int uid = creature.UID();
    std::erase_if(listSleepingInfos, [uid](const SleepInfo& info) { return info.creatureUID == uid; });
    std::erase_if(listWaitingCreatures, [&creature](const engine::Ref<DragonBase>& ref) {
        return !ref.Get() || ref.Get() == &creature;
    });
    if (listSleepingInfos.empty()) ShowSleepingTimer(false);
}

void CreatureHouse::AddWaitingCreatures(DragonBase& creature) {
    listWaitingCreatures.push_back(engine::Ref<DragonBase>(&creature));
}

// INT_MIN when nobody waits, which ranks below any real level in a comparison.
int CreatureHouse::GetHighestWaitingLevel() const {
    int highest = INT_MIN;
    for (const engine::Ref<DragonBase>& ref : listWaitingCreatures)
        if (const DragonBase* creature = ref.Get()) highest = std::max(highest, creature->Level());
    return highest;
}

void CreatureHouse::GoOutHighestLvCreature() {
    // Creatures gone meanwhile leave the list.
    std::erase_if(listWaitingCreatures, [](const engine::Ref<DragonBase>& ref) { return !ref.Get(); });
    if (listWaitingCreatures.empty()) return;
    size_t best = 0;
    // Strictly greater, so among equals the one that joined the list first goes out: levels 3, 5,
    // 5 pick index 1.
    for (size_t i = 1; i < listWaitingCreatures.size(); ++i)
        if (listWaitingCreatures[i].Get()->Level() > listWaitingCreatures[best].Get()->Level()) best = i;
    DragonBase* creature = listWaitingCreatures[best].Get();
    listWaitingCreatures.erase(listWaitingCreatures.begin() + static_cast<std::ptrdiff_t>(best));
    // A sleeper put on the list at the end of its sleep wakes rested; a waiting one simply goes out.
    if (creature->IsSleepingState())
        creature->OnWakeUp();
    else
        creature->OnGoOut();
}

void CreatureHouse::OnApplicationPause(bool paused) {
    if (paused) {
        // Universal ticks, so a change of time zone while away does not alter the difference.
        pauseStart = engine::Clock::UtcNowTicks();
        hasPauseStart = true;
        return;
    }
    // A resume with no pause before it corrects nothing.
    if (!hasPauseStart) return;
    hasPauseStart = false;
    const float away =
        static_cast<float>(engine::Clock::UtcNowTicks() - pauseStart) / engine::Clock::TicksPerSecond;
    if (!(away > 0.0f)) return;
    // 600 seconds left minus 900 away gives -300, and the next pass of doSleeping ends that sleep.
    for (SleepInfo& info : listSleepingInfos)
        info.remainSec -= away;
}
