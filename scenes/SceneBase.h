#pragma once

#include "engine/core/GameObject.h"
#include "framework/SingletonForSceneObject.h"

// Base of a scene's root component (the component on the scene's first root object whose type name is the
// scene's name). The root hides itself when it is created and is shown by the scene switcher.
template <typename T>
class SceneBase : public SingletonForSceneObject<T> {
  public:
    virtual void Show() {
        engine::GameObject* go = this->gameObject();
        if (go && !go->activeSelf()) go->SetActive(true);
    }
    virtual void Hide() {
        engine::GameObject* go = this->gameObject();
        if (go && go->activeSelf()) go->SetActive(false);
    }

  protected:
    void VornalisAwake() override {
        SingletonForSceneObject<T>::VornalisAwake();
        Hide();
    }
};
