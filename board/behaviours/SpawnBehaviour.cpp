/*
 * Makes its host produce objects on nearby empty cells at random intervals. OnSpawn prepares the
 * remaining count and starts a routine that counts down a rolled wait and calls TrySpawn. Each
 * success lowers a limited host's count and shrinks it in steps; the last one sets finished_,
 * which ends the routine, and despawns the host. A limit of -1 means unlimited.
 */
#include "board/behaviours/SpawnBehaviour.h"

#include <fmt/format.h>

#include <vector>

#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/engine/CampEngine.h"
#include "board/objects/CampObjectBase.h"
#include "data/saves/CampObjectData.h"
#include "data/specs/SpecManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace {

// The candidate cells around the origin, nearest first: every cell within a grid distance of 3.
// clang-format off
constexpr std::array<Vector2Int, 24> SPAWN_AREA_OFFSETS{{
    {1, 0}, {0, -1}, {-1, 0}, {0, 1},
    {2, 0}, {1, -1}, {0, -2}, {-1, -1}, {-2, 0}, {-1, 1}, {0, 2}, {1, 1},
    {3, 0}, {2, -1}, {1, -2}, {0, -3}, {-1, -2}, {-2, -1}, {-3, 0}, {-2, 1}, {-1, 2}, {0, 3}, {1, 2}, {2, 1},
}};
// clang-format on

struct ShrinkStep {
    float upTo;
    float scale;
};
// Must stay in ascending order, because the first bound that fits wins. The bounds lie just above
// one and two thirds so that those fractions fall inside: with a limit of 3, 1 left is 0.333 and
// gives 0.6, 2 left is 0.667 and gives 0.8.
constexpr ShrinkStep SHRINK_STEPS[] = {{0.34f, 0.6f}, {0.67f, 0.8f}};

}  // namespace

SpawnBehaviour::SpawnBehaviour() : arraySpawnAreaOffset(SPAWN_AREA_OFFSETS) {}

void SpawnBehaviour::Initialize(CampObjectBase* obj) {
    ObjectBehaviour::Initialize(obj);
    SpawnBehaviourSpec* row = nullptr;
    SpecManager* specs = SpecManager::Instance();
    if (obj == nullptr || specs == nullptr || !specs->TryGetSpawnBehaviourSpec(obj->ObjectID(), row) ||
        row == nullptr) {
        Remove();
        return;
    }
    spec = *row;
}

void SpawnBehaviour::OnSpawn() {
    CampObjectBase* host = hostObject.Get();
    if (host == nullptr) return;
    finished_ = false;
    // Only a record without a count takes the limit; a host that already spawned some keeps what
    // it had left.
    if (host->RemainSpawnCount() == CampObjectData::SPAWN_COUNT_NOT_SET) host->RemainSpawnCount(spec.limit);
    CheckShrinking();
    StartSpawning();
}

float SpawnBehaviour::ShrinkScale(int remain, int limit) {
    // Covers the unlimited -1 and keeps a limit of 0 out of the division.
    if (limit <= 0) return 1;
    const float f = static_cast<float>(remain) / static_cast<float>(limit);
    for (const ShrinkStep& step : SHRINK_STEPS)
        if (f <= step.upTo) return step.scale;
    return 1;
}

void SpawnBehaviour::CheckShrinking() {
    CampObjectBase* host = hostObject.Get();
    if (host == nullptr || spec.limit == -1) return;
    host->UpdateShinkingScale(ShrinkScale(host->RemainSpawnCount(), spec.limit));
}

// Only a count of exactly 0 blocks the start, so the -1 stored for an unlimited row still runs. An
// inactive object starts no routine.
void SpawnBehaviour::StartSpawning() {
    CampObjectBase* host = hostObject.Get();
    if (host == nullptr || host->RemainSpawnCount() == 0) return;
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(SpawningRoutine());
}

float SpawnBehaviour::RollWait() const {
    return engine::Random::Range(static_cast<float>(spec.minTime), static_cast<float>(spec.maxTime));
}

// A try that fails rolls a new wait just as a success does, so a crowded board is tried again
// after a full interval, not on the next frame.
engine::Routine SpawnBehaviour::SpawningRoutine() {
    float wait = RollWait();
    while (!finished_) {
        // At most one try a frame, so a row without a wait cannot hold the frame.
        if (wait <= 0) {
            TrySpawn();
            if (finished_) co_return;
            wait = RollWait();
        }
        co_await engine::NextFrame{};
        // Fetched again after each frame, since the host can go away while the routine is
        // suspended.
        CampObjectBase* host = hostObject.Get();
        if (host == nullptr) co_return;
        CampCell* origin = host->campcell();
        // The wait stands still while the host has no cell or its cell still needs healing, and
        // resumes from where it stopped.
        if (origin != nullptr && !origin->isRequiredHeal) wait -= engine::Time::deltaTime();
    }
}

// Gathers the free cells first and then draws an index from 0 to size - 1. The order of the
// offsets therefore gives near cells no preference: with 5 free cells the index is 0 to 4,
// whatever their distance.
bool SpawnBehaviour::TryGetSpawnTargetCell(CampCell*& targetCell) const {
    targetCell = nullptr;
    CampObjectBase* host = hostObject.Get();
    Camp* camp = CampEngine::ActiveCamp();
    if (host == nullptr || camp == nullptr || host->campcell() == nullptr) return false;
    const CampCell* origin = host->campcell();
    std::vector<CampCell*> candidates;
    for (Vector2Int offset : arraySpawnAreaOffset) {
        CampCell* cell = camp->GetEmptyCell(origin->posX + offset.x, origin->posY + offset.y);
        if (cell != nullptr && cell->IsEmptyAndActive()) candidates.push_back(cell);
    }
    if (candidates.empty()) return false;
    targetCell = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    return true;
}

// Every false return comes before the count is lowered, so a full board, a failed roll or a
// refused placement costs the host nothing.
bool SpawnBehaviour::TrySpawn() {
    CampObjectBase* host = hostObject.Get();
    Camp* camp = CampEngine::ActiveCamp();
    if (host == nullptr || host->IsTerminated() || host->campcell() == nullptr || camp == nullptr)
        return false;
    if (camp->GetEmptyCellCount() == 0) return false;
    int objectID = 0;
    if (!spec.diceResult.TryRollDice(objectID)) return false;
    CampCell* target = nullptr;
    if (!TryGetSpawnTargetCell(target)) return false;
    if (!CampEngine::SpawnObjectToTargetCell(host->campcell(), target, objectID)) return false;
    host->DoSpawnBehaviourTween();
    // Unlimited hosts stop here: they have no count to lower and never shrink or run out.
    if (spec.limit == -1) return true;
    const int remain = host->RemainSpawnCount() - 1;
    host->RemainSpawnCount(remain);
    engine::Log::Info(fmt::format("[Spawning] 남은 횟수 : {}", remain));
    CheckShrinking();
    if (remain <= 0) {
        // Set before the despawn, so the routine sees it as soon as this call returns and ends
        // without rolling another wait.
        finished_ = true;
        host->DespawnBySpawn();
    }
    return true;
}
