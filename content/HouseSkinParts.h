#pragma once

namespace engine {
class GameObject;
}

// The house's countdown: a small world-space canvas "pivotUI" above the house with the text "uiRemainTimer",
// hidden until someone sleeps inside.
class HouseSkinParts {
  public:
    static void Add(engine::GameObject& root, float height);
};
