#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/SingletonForSceneObject.h"

class DragonBase;
struct CampDragonData;

// Makes the creature scene objects from the template "CreatureBase" and keeps despawned ones in pools
// per creature id.
class CreatureFactory : public SingletonForSceneObject<CreatureFactory> {
  public:
    static constexpr const char* CREATURE_TEMPLATE = "CreatureBase";

    std::string creatureTemplate;
    std::map<int, std::vector<engine::Ref<DragonBase>>> dicPool;

    void Initialize();
    // A creature for the record, or with a new record in the creature save container when none is given;
    // none (and no new record) when the spec or the template is missing.
    DragonBase* CreateCreature(int creatureID, CampDragonData* data);
    [[nodiscard]] bool TryGetPooledCreature(int creatureID, DragonBase*& out);
    void Despawn(DragonBase* creature);
};
