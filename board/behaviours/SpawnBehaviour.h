#pragma once

#include <array>

#include "board/objects/ObjectBehaviour.h"
#include "data/Vector2Int.h"
#include "data/specs/BehaviourSpecs.h"
#include "engine/routine/Routine.h"

class CampCell;

// Puts new objects on the free cells around its host at random intervals, counting the spawns left in
// the host's record; shrinks the host as they run out and despawns it at the last one.
class SpawnBehaviour : public ObjectBehaviour {
  public:
    SpawnBehaviourSpec spec;
    std::array<Vector2Int, 24> arraySpawnAreaOffset;

    SpawnBehaviour();
    void Initialize(CampObjectBase* obj) override;
    void OnSpawn() override;
    void CheckShrinking();
    void StartSpawning();
    [[nodiscard]] bool TryGetSpawnTargetCell(CampCell*& targetCell) const;
    // One spawn try; false when nothing was spawned. Ends the spawning when the count runs out.
    bool TrySpawn();
    // Shrink scale for the spawns left of a limit.
    static float ShrinkScale(int remain, int limit);

  private:
    float RollWait() const;
    engine::Routine SpawningRoutine();
    bool finished_ = false;
};
