#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

// A sprite renderer that can be drawn in grey: four tint floats in its own property block, the shared
// material untouched.
class BnWSpriteRenderer : public engine::Component {
  public:
    static constexpr std::array<std::string_view, 4> PROPERTIES{"_BnWAmount", "_GreyFactorR", "_GreyFactorG",
                                                                "_GreyFactorB"};
    static constexpr std::string_view ATLAS = "Camp";

    // The wrapped renderer; the one on this object when none is set before creation.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::optional<engine::MaterialPropertyBlock> mpb;

    std::shared_ptr<engine::Sprite> GetSprite() const;
    void SetSprite(const std::string& spriteName);
    void ChangeOrderInLayer(int newOrder);
    void SetMPB(float amount, float r, float g, float b);
    void SetBnW(const std::array<float, 4>& color);
    void SetBnW(float amount, float r, float g, float b);
    void SetColorful();

  protected:
    void Awake() override;
};
