#pragma once

#include <vector>

#include "data/DataEnums.h"
#include "data/Vector2Int.h"
#include "engine/core/Math.h"

class CampCell;

// What a creature house offers the board's house queries.
class ICreatureHouse {
  public:
    virtual ~ICreatureHouse() = default;
    virtual int InSleepingCount() const = 0;
    // Level of the highest waiting creature; below every level when none waits.
    virtual int GetHighestWaitingLevel() const = 0;
    virtual void GoOutHighestLvCreature() = 0;
};

// What the board needs of an object standing on its cells. The object keeps its own anchor and footprint
// list; attaching and detaching keep both sides in step.
class ICampObject {
  public:
    virtual ~ICampObject() = default;

    virtual int GetObjectID() const = 0;
    virtual ObjectChainType GetChainType() const = 0;
    virtual int GetLevel() const = 0;
    // Footprint extent (x, y) in cells.
    virtual Vector2Int GetSize() const = 0;
    // Uid of the object's saved record.
    virtual int GetUID() const = 0;
    virtual bool IsMaxLevel() const = 0;
    virtual bool IsHarvestable() const = 0;
    virtual bool IsMoveable() const { return true; }

    virtual CampCell* GetAnchorCell() const = 0;
    virtual const std::vector<CampCell*>& GetCampCells() const = 0;
    virtual engine::Vector3 GetPosition() const = 0;
    virtual void SetPosition(engine::Vector3 position) = 0;

    // Covers the footprint anchored at the cell; false when it does not fit.
    virtual bool AttachToCampCell(CampCell* cell, bool resetPosition) = 0;
    virtual void Terminate() = 0;

    virtual void SetCellStatus(bool dead, bool locked) = 0;
    // Hides or shows the object's look (it stays on its cells).
    virtual void Hide() {}
    virtual void Reveal() {}
    virtual void ShowArrowGuid() {}
    virtual void CheckTutorialGuide() {}
    virtual void ShowDoubleTapGuide(int count) {}

    virtual ICreatureHouse* AsCreatureHouse() { return nullptr; }
};
