#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/SingletonForSceneObject.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class CampObjectBase;
struct CampObjectData;
struct ObjectSpec;

// Makes board objects by object id with a new save record, rebuilds saved ones, and reuses despawned ones
// from a pool per object id.
class CampObjectFactory : public SingletonForSceneObject<CampObjectFactory> {
  public:
    static constexpr const char* OBJECT_TEMPLATE = "NewCampObject";
    static constexpr int SKIPPED_OBJECT_ID = 999999;
    static constexpr int CHEST_ISLAND_OBJECT_ID = 1900401;

    std::map<int, std::vector<engine::Ref<CampObjectBase>>> dicCampObjectPool;
    std::string campObjectTemplate;
    static inline int objSEQ = 0;

    // The board display's object container: the parent of every object on the board.
    // None while no board display is up.
    static engine::Transform* ObjectParent();

    void Initialize();
    CampObjectBase* Make(int objectID);
    // A chest made for fixed contents opens to that chest row; a statue made for a fixed quest asks it.
    CampObjectBase* Make(int objectID, int fixedChestContents, int fixedQuestID);
    CampObjectBase* Load(CampObjectData& objData);
    CampObjectBase* CreateChestIsland();
    void Despawn(CampObjectBase* obj);

  private:
    [[nodiscard]] bool TryGetSpec(int objectID, ObjectSpec*& spec) const;
    CampObjectBase* PopPooledObject(const ObjectSpec& spec);
    CampObjectBase* implSpawn(const ObjectSpec& spec, CampObjectData* record);
    CampObjectBase* CreateCampObject(const ObjectSpec& spec);
    void PostMakeProcess(CampObjectBase& obj);
};
