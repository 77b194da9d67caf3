#pragma once

#include "engine/core/Ref.h"
#include "framework/SingletonForSceneObject.h"

namespace engine {
class GameObject;
}

// The board scene's display containers: tiles, objects, clouds and creatures are parented under them.
class CampDisplayManager : public SingletonForSceneObject<CampDisplayManager> {
  public:
    engine::Ref<engine::GameObject> gridContainer;
    engine::Ref<engine::GameObject> objectContainer;
    engine::Ref<engine::GameObject> cloudContainer;
    engine::Ref<engine::GameObject> dragonContainer;
    bool _bInited = false;

    void Init() {}
    // Parent under the grid or the cloud container, keeping the world position; a missing container or
    // object is logged.
    void AddGrid(engine::GameObject* go);
    void AddCloud(engine::GameObject* go);
};
