#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

class BasicUserDataContainer;
namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine

// A HUD counter of one currency of "userdata": shows the saved value and counts toward each new one.
class UICurrencyBar : public engine::Component {
  public:
    static constexpr float COUNT_SECONDS = 1.0f;

    engine::Ref<engine::Text> count;
    engine::Ref<engine::Button> btnShop;
    int _intCurrentCount = 0;
    int _intCurrentShowingCount = 0;
    engine::Tween _showingTween;
    engine::Ref<engine::Animator> animator;

    void Init();
    // Stops hearing changes and counting; the text keeps its last value.
    void Clear();
    void OnValueChanged();
    virtual void OnButtonShop() {}

  protected:
    virtual int SavedValue(const BasicUserDataContainer& user) const = 0;
    virtual engine::Event<>& Notifier(BasicUserDataContainer& user) const = 0;
    virtual bool PlaysAnimation() const { return true; }

    void Awake() override;
    void OnDestroy() override;

  private:
    void WriteCount();

    BasicUserDataContainer* _subscribed = nullptr;
    int _token = 0;
    int _shopToken = 0;
};
