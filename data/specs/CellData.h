#pragma once

#include "data/Vector2Int.h"

// One cell of an area definition of the land layout.
struct CellData {
    Vector2Int coodinate;
    int energy = 0;  // heal needed once unlocked; 0 healthy, -1 complete dead
    int objectID = 0;
    int fixedQuestID = 0;
    int fixedChestContentsID = 0;
    bool islocked = false;
};
