#pragma once

#include "data/SpecData.h"
#include "framework/VornalisSingleton.h"

class RawDataContainer;

// The land layout and the tween curves of board objects, built once at start-up before the saves load.
class GameDataManager : public Vornalis::Singleton<GameDataManager> {
  public:
    SpecData specData;

    // From the loaded design document (an empty one when none is loaded).
    void Init();
    void Init(const RawDataContainer& raw);
};
