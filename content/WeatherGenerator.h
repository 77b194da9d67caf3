#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

// Rain or snow falling over the part of the board in view, with a veil that tints it. How much shows
// follows the object's z scale, which the weather skills tween between their hidden value and 1.
class WeatherGenerator : public engine::Component {
  public:
    struct Look {
        std::shared_ptr<engine::Sprite> particle;
        std::shared_ptr<engine::Sprite> veil;
        engine::Color particleColor;
        engine::Color veilColor;
        int count = 0;
        float fallSpeed = 0;  // world units per second
        float drift = 0;      // sideways, world units per second
        float sway = 0;       // sideways swing, world units
        float hiddenScaleZ = 0;
        int sortingOrder = 0;
    };

    // Makes the particles and the veil under this object.
    void Setup(const Look& look);
    // 0 hidden .. 1 pouring.
    float Intensity() const;
    int VisibleParticles() const;

  protected:
    void LateUpdate() override;

  private:
    struct Particle {
        engine::Ref<engine::SpriteRenderer> view;
        engine::Vector2 at;  // 0..1 across the view
        float speed = 1;
        float phase = 0;
    };
    float NextUnit();

    Look look_;
    std::vector<Particle> particles_;
    engine::Ref<engine::SpriteRenderer> veil_;
    float time_ = 0;
    bool shown_ = true;
    uint32_t seed_ = 0x2545f491u;
};
