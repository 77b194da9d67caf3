#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class Sprite;
class SpriteRenderer;
}  // namespace engine

// Shows the drawn pose of a dragon skin for the body animator's state: two idle frames, two walk frames,
// asleep and waking. Poses the art does not have keep the base sprite.
class CreaturePoses : public engine::Component {
  public:
    static constexpr float FRAME_SECONDS = 0.25f;

    // Looks the poses of the skin sprite up in the atlas.
    void Bind(engine::SpriteRenderer* view, engine::Animator* body, const std::string& atlas,
              const std::string& skinName);

  protected:
    void LateUpdate() override;

  private:
    engine::SpriteRenderer* view_ = nullptr;
    engine::Animator* body_ = nullptr;
    std::shared_ptr<engine::Sprite> base_, idle1_, walk0_, walk1_, sleep_, wake_;
    float clock_ = 0.0f;
};
