#pragma once

#include <string_view>

namespace engine {
class GameObject;
}
struct ObjectSpec;

// The parts of an object skin its behaviours look up: the upper picture and the item places of a charger,
// the lock of a lockable chest, the three egg pictures of a nest, the quest marks of a quest statue.
class ObjectSkinParts {
  public:
    static void Add(engine::GameObject& root, const ObjectSpec& spec);
    // For a skin built by name: the parts of the first design row that wears it.
    static void AddFor(engine::GameObject& root, std::string_view skinName, int level);
};
