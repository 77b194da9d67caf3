#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Where an input script's tap on a named UI object lands, or why it would not reach the object.
class UiTapTarget {
  public:
    // True with the object's centre in window pixels when a press there goes to an active UI object of that
    // name. Otherwise false with why none can be tapped: empty when no active UI object has the name, else
    // the reason for the first one found (not interactable, centre outside the window, clipped by a mask or
    // a scroll view, covered by another object).
    static bool Find(const std::string& name, Vector2& window, std::string& why);
    // Why this object cannot be tapped at its centre (empty when it can); window gets the centre.
    static std::string WhyNot(GameObject& target, Vector2& window);
};

}  // namespace engine
