#pragma once

class CampObjectBase;

// A creature harvesting a board object, as the object sees it. The creatures implement it; a harvester
// releases itself from the object before it goes away.
class ICampHarvester {
  public:
    virtual ~ICampHarvester() = default;
    // The object is leaving while this harvester works on it.
    virtual void InteractionCancelByObject(CampObjectBase& host) {}
};
