#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// The heal gauge of a dead cell ("PotionGauge"): fills toward each new heal value and tells when a fill ends.
class UILifeGauge : public engine::Component {
  public:
    static constexpr float FILL_SECONDS = 0.1f;

    engine::Ref<engine::RectTransform> gaugebar;
    engine::Ref<engine::Text> text;
    int maxlife = 0;
    int currentlife = 0;
    int showinglife = 0;
    engine::Tween _gaugeTween;
    engine::Event<> COMPLETE;
    std::string prefix = "Healed : ";

    // Set-up by the cell: required and current heal, text written.
    void Setup(int maxlife_, int currentlife_);
    // Fills from the value shown toward targetlife; a fill still running is stopped where it stands and
    // raises nothing.
    void PlayClarifyAction(int targetlife);
    void OnUpdateTween();
    void Refresh();

  protected:
    void OnDestroy() override;
};
