#pragma once

namespace engine {
class GameObject;
}

// The chest island's skin parts: the dome, the chest pivot, the mana slider with its text, the collect
// prompt and the view that drives them; the skin answers taps under the "ChestIsland" tag.
class ChestIslandSkin {
  public:
    static void Add(engine::GameObject& root);
};
