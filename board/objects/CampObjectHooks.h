#pragma once

#include <functional>

#include "data/DataEnums.h"
#include "engine/core/Math.h"

class Camp;
class CampCell;
class CampObjectBase;

// Where board objects reach the pieces above them: the board engine, quests, bubbles and the tutorial.
// The higher pieces register here; an empty hook does nothing and answers neutrally.
struct CampObjectHooks {
    std::function<CampObjectBase*()> selectedObject;
    std::function<void(CampObjectBase&)> onSelectedObjectDespawn;
    std::function<Camp*()> activeCamp;
    // True when the object id was not yet discovered (the discovery is recorded then).
    std::function<bool(int objectID)> checkIsDiscovered;
    std::function<void(QuestType, int chainID)> raiseQuest;
    // Wraps a cell-less object into a bubble near the position.
    std::function<void(CampObjectBase&, engine::Vector3 position, float radius)> wrapAndSpawn;
    std::function<void()> showFirstAncientStatuePopup1;

    static CampObjectHooks& Instance() {
        static CampObjectHooks hooks;
        return hooks;
    }
    static void Reset() { Instance() = CampObjectHooks{}; }
};
