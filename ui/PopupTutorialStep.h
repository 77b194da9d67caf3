#pragma once

#include "engine/core/Ref.h"
#include "framework/AbstractPopup.h"

namespace engine {
class Image;
class GameObject;
class Button;
class Text;
}  // namespace engine

// A tutorial popup with its page fixed in its template: a dimmer, a panel that pops in with an elastic
// bounce, and two buttons that both close it.
class PopupTutorialStep : public AbstractPopup {
  public:
    static constexpr float DIMMER_ALPHA = 0.6f;
    static constexpr float SHOW_SECONDS = 0.6f;

    engine::Ref<engine::Image> imageBlocker;
    engine::Ref<engine::GameObject> popupPanel;
    engine::Ref<engine::Button> buttonClose;
    engine::Ref<engine::Button> buttonPlay;
    bool isClosing = false;
    float amplitude = 1;
    float period = 0.3f;
    engine::Ref<engine::Text> textLevel;

    void Show() override;
    void Hide() override;
    void AndroidBackButton() override { Hide(); }
    void OnShowComplete();
    void OnButtonClose() { Hide(); }
    void OnButtonPlay() { Hide(); }

  protected:
    void VornalisAwake() override;

  private:
    void EnableButtons(bool enable);
};
