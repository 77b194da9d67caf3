#pragma once

#include <string>

namespace engine {
class GameObject;
}

// Adds the creatures' own parts (skin component, animators) to a new creature skin once its sprite and
// collider are on.
class CreatureSkinParts {
  public:
    virtual ~CreatureSkinParts() = default;
    virtual void AddSkinParts(engine::GameObject& skin, const std::string& skinName) = 0;
};

// The skin stays sprite and collider.
class NullCreatureSkinParts : public CreatureSkinParts {
  public:
    void AddSkinParts(engine::GameObject&, const std::string&) override {}
};
