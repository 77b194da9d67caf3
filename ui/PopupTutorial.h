#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "ui/PopupTutorialStep.h"

namespace engine {
class Transform;
}  // namespace engine
class CampPoolItemContainer;

// The page popup of the camp tutorials: a dimmer, a panel that pops in, the page picture taken from the
// board pool by name, and two buttons that both close it.
class PopupTutorial : public PopupTutorialStep {
  public:
    engine::Ref<engine::Transform> imageContainer;
    std::shared_ptr<CampPoolItemContainer> item;

    // Shows the pool picture of that name in place of the previous page's picture.
    void SetImage(const std::string& templateName);
};
