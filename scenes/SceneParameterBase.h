#pragma once

#include "engine/core/Event.h"

// What a scene gets with "StandbyScene". The scene raises SCENE_READY or SCENE_FAIL when its preparation
// has finished or failed.
class SceneParameterBase {
  public:
    virtual ~SceneParameterBase() = default;

    engine::Event<> SCENE_READY;
    engine::Event<> SCENE_FAIL;
};

class SceneParamData : public SceneParameterBase {};

class LobbySceneParam : public SceneParamData {
  public:
    bool GameCleared = false;
    int ClearedLevel = 0;
};

class GameSceneParam : public SceneParamData {
  public:
    int targetlevel = 0;
};
