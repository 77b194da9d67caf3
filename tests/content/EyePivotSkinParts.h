#pragma once

#include <string>

#include "content/CreatureSkinParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// Gives every creature skin an eye pivot and keeps the name of the last skin it extended.
class EyePivotSkinParts : public CreatureSkinParts {
  public:
    explicit EyePivotSkinParts(std::string& extended) : _extended(extended) {}
    void AddSkinParts(engine::GameObject& skin, const std::string& skinName) override {
        _extended = skinName;
        engine::GameObject::Create("pivotEyes", skin.transform());
    }

  private:
    std::string& _extended;
};
