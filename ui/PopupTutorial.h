#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "framework/AbstractPopup.h"

namespace engine {
class Image;
class GameObject;
class Button;
class Transform;
class Text;
}  // namespace engine
class CampPoolItemContainer;

// The page popup of the camp tutorials: a dimmer, a panel that pops in, the page picture taken from the
// board pool by name, and two buttons that both close it.
class PopupTutorial : public AbstractPopup {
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
    engine::Ref<engine::Transform> imageContainer;
    std::shared_ptr<CampPoolItemContainer> item;
    engine::Ref<engine::Text> textLevel;

    // Shows the pool picture of that name in place of the previous page's picture.
    void SetImage(const std::string& templateName);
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
