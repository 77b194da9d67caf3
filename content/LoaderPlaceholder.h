/*
 * Declares a component that holds two button references, handles their presses and counts how
 * often Play was pressed.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The root of the stand-in loader scene.
class LoaderPlaceholder : public engine::Component {
  public:
    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::Button> btnMessage;
    int playPresses() const { return playPresses_; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    void OnClickPlay();
    void OnClickMessage();

    // Raised by OnClickPlay alone and not reset, so it counts over the life of this component.
    int playPresses_ = 0;
};
