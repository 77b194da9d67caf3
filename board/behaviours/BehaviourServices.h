#pragma once

#include <vector>

#include "engine/core/Math.h"

class Camp;
class CampCell;
class CampObjectBase;

// The board services the behaviours use: a registered hook first, else the board engine in play, else
// they place objects directly on the active board, so an object is never made without a cell or a bubble.
class BehaviourServices {
  public:
    // Makes the object and puts it on the target cell. True when it was made and placed.
    static bool SpawnObjectToTargetCell(CampCell* origin, CampCell* target, int objectID);
    // Makes the object and puts it on the nearest cell with room for it. True when placed.
    static bool SpawnObjectToNearCell(CampCell* origin, int objectID);
    // Wraps made, cell-less objects into bubbles around the position.
    static void WrapAndSpawn(const std::vector<CampObjectBase*>& objects, engine::Vector3 position,
                             float radius);
};
