#pragma once

#include <functional>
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
    // Adds the creature-house component to a new board object; a plain object when none is registered.
    using HouseMaker = std::function<CampObjectBase*(engine::GameObject&)>;

    std::map<int, std::vector<engine::Ref<CampObjectBase>>> dicCampObjectPool;
    std::string campObjectTemplate;
    static inline int objSEQ = 0;
    static inline HouseMaker houseMaker;

    // The board display's object container: the parent of every object on the board.
    // None while no board display is up.
    static engine::Transform* ObjectParent();

    void Initialize();
    CampObjectBase* Make(int objectID);
    CampObjectBase* Make(int objectID, int fixedChestContents, int fixedQuestID);
    CampObjectBase* Load(CampObjectData& objData);
    CampObjectBase* CreateChestIsland();
    void Despawn(CampObjectBase* obj);

    // Three-argument fixings reach the chest and quest behaviours through these.
    static inline std::function<void(CampObjectBase&, int)> setFixedChestContents;
    static inline std::function<void(CampObjectBase&, int)> setFixedQuestID;

  private:
    [[nodiscard]] bool TryGetSpec(int objectID, ObjectSpec*& spec) const;
    CampObjectBase* PopPooledObject(const ObjectSpec& spec);
    CampObjectBase* implSpawn(const ObjectSpec& spec, CampObjectData* record);
    CampObjectBase* CreateCampObject(const ObjectSpec& spec);
    void PostMakeProcess(CampObjectBase& obj);
};
