#pragma once

#include <functional>
#include <vector>

#include "data/DataEnums.h"
#include "engine/core/Math.h"

class Camp;
class CampCell;
class CampObjectBase;
struct ChestSpec;

// Where board objects reach the pieces above them: the board engine, quests, bubbles and the tutorial.
// The higher pieces register here; an empty hook does nothing and answers neutrally.
struct CampObjectHooks {
    std::function<CampObjectBase*()> selectedObject;
    std::function<void(CampObjectBase&)> onSelectedObjectDespawn;
    // True when the object id was not yet discovered (the discovery is recorded then).
    std::function<bool(int objectID)> checkIsDiscovered;
    std::function<void(QuestType, int chainID)> raiseQuest;
    // Wraps a cell-less object into a bubble near the position.
    std::function<void(CampObjectBase&, engine::Vector3 position, float radius)> wrapAndSpawn;
    // Wraps cell-less objects into as many bubbles as they need around the position.
    std::function<void(const std::vector<CampObjectBase*>&, engine::Vector3 position, float radius)>
        wrapAndSpawnList;
    std::function<void()> showFirstAncientStatuePopup1;

    // The board engine's placing: makes the object and flies it from the origin onto the target cell (or
    // the nearest cell with room). True when an object was made and placed.
    std::function<bool(CampCell* origin, CampCell* target, int objectID)> spawnObjectToTargetCell;
    std::function<bool(CampCell* origin, int objectID)> spawnObjectToNearCell;
    // Board skills started by consumables.
    std::function<void(Camp&, CampCell& origin, int healAmount, int splitCount)> addCampClarifySkill;
    std::function<void(Camp&, CampCell& origin, int manaAmount)> addCampManaSkill;
    std::function<void(engine::Vector3 position)> addNotEnoughCellEffect;
    // The chest unlock offer: takes the price and calls exactly one of the two. When none is registered a
    // plain confirmation dialog asks.
    std::function<void(CampObjectBase&, const ChestSpec&, std::function<void()> onSuccess,
                       std::function<void()> onFail)>
        showObjectUnlock;
    // Tutorial steps after a consume.
    std::function<void()> showCoinConsumePopup1;
    std::function<void()> startPearlConsumeTutorial;
    std::function<void()> startFirstManaStoneConsume;

    static CampObjectHooks& Instance() {
        static CampObjectHooks hooks;
        return hooks;
    }
    static void Reset() { Instance() = CampObjectHooks{}; }
};
