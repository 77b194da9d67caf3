#pragma once

#include <functional>
#include <vector>

#include "data/DataEnums.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class CampObjectBase;

// The board objects in play, in hand-out order.
class CampObjectManager {
  public:
    static CampObjectManager* Instance();

    engine::Event<> EGG_MADE;
    bool _bInited = false;
    std::vector<engine::Ref<CampObjectBase>> _listCampObject;
    int chestCount = 0;
    std::vector<engine::Ref<CampObjectBase>> _listFrameAllocObjects;

    void Init();
    void AddCampObject(CampObjectBase* obj);
    void RemoveCampObject(CampObjectBase* obj);
    // The first-appearance check of the objects handed out since the last call.
    void UpdateMe(float delta);
    // At least three live objects of the chain and level stand on cells that do not need heal.
    bool CheckMergeable(ObjectChainType type, int level) const;
    bool CheckMergeableEgg() const;
    static bool IsEggChain(ObjectChainType type);
    std::vector<CampObjectBase*> GetObjects(ObjectChainType type) const;
    void Clear();
    // Forgets every object, for a fresh start of the process state.
    void Reset();
};
