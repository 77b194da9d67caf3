#pragma once

#include "engine/core/Ref.h"
#include "framework/SingletonForSceneObject.h"

namespace engine {
class GameObject;
class Camera;
class Routine;
}  // namespace engine

// The root of the scene "Container", the first scene of the app: fits the letterbox, loads the scene
// "Loader" beside it and sends the back key to the topmost popup.
class Container : public SingletonForSceneObject<Container> {
  public:
    static constexpr float LETTERBOX_RATIO = 0.568125f;

    engine::Ref<engine::GameObject> goLetterBox;
    engine::Ref<engine::GameObject> goContainerBindingList;
    engine::Ref<engine::Camera> uiCamera;

    // height / width below 0.568125: the letterbox is hidden.
    static bool IsDesiredRatio();
    static bool IsDesiredRatio(int width, int height);

    // Soft restart through the scene "Reconnect"; nothing in the game calls it.
    void Reconnect();

  protected:
    void VornalisAwake() override;
    void Update() override;

  private:
    engine::Routine LoadLoaderRoutine();
    engine::Routine ReconnectRoutine();
};
