#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "framework/HighlightObject.h"
#include "framework/SingletonForSceneObject.h"

// Lifts chosen objects onto the "Highlight" layer and puts them back where they were.
class HighlightManager : public SingletonForSceneObject<HighlightManager> {
  public:
    engine::Ref<engine::Transform> transWorld;
    engine::Ref<engine::Transform> transCanvas;

    // An object already highlighted keeps its first record.
    void Regist(engine::GameObject* go_);
    void Unregist(engine::GameObject* go_);
    void UnregistAll();
    const std::vector<HighlightObject>& highlighted() const { return _listHighlightObject; }

  protected:
    void VornalisAwake() override;

  private:
    static void SetLayerRecursively(engine::GameObject* go, int layer);
    void Restore(const HighlightObject& record);

    int _nLayerIndex = -1;
    std::vector<HighlightObject> _listHighlightObject;
};
