#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {
class SpriteRenderer;
}

// The grey-scale tint of a tile: every sprite renderer of the tile and its children gets the four tint
// floats, or its own block back.
class TileMono : public engine::Component {
  public:
    static constexpr std::array<std::string_view, 4> TINT_PROPERTIES{"_BnWAmount", "_GreyFactorR",
                                                                     "_GreyFactorG", "_GreyFactorB"};

    void Init();
    void SetMono();
    void SetDeepMono();
    void SetDefault();

    std::vector<engine::MaterialPropertyBlock> mpbs;
    std::vector<engine::MaterialPropertyBlock> mpbsdefault;
    bool _bIsSet = false;
    std::vector<engine::SpriteRenderer*> spriterenderers;

  protected:
    void Awake() override { Init(); }

  private:
    void ApplyTint(const std::array<float, 4>& tint);
};
