#pragma once

class CampObjectBase;
class DragonBase;

// What the board's input states ask of the creatures when the player handles one or orders a harvest.
class CreatureInput {
  public:
    // Released over an object: the dragon harvests it when it still has a place, else the drag just ends.
    static void DragEndOver(DragonBase& creature, CampObjectBase* object);
    // A double-tap order; a dragon whose state refuses it shows the no-more-dragon effect on the object.
    static void OrderHarvest(DragonBase& creature, CampObjectBase& object);
    // The dragon to send on a double tap; none when no one can go.
    static DragonBase* HarvestOrderTarget(CampObjectBase& object);
    static void SetLookDir(DragonBase& creature, bool towardLargerX);
    // The pooled effect over an object no dragon can go to.
    static void ShowNoMoreDragon(CampObjectBase& object);
};
