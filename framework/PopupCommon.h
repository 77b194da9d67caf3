#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "framework/AnimatorPopup.h"

namespace engine {
class GameObject;
class Button;
class Text;
class Routine;
}  // namespace engine

class LocalizationText;

// The framework's message popup: a small or large body with one button, or cancel and apply, or none.
class PopupCommon : public AnimatorPopup {
  public:
    enum class E_Size { SMALL = 0, LARGE = 1 };
    enum class E_Button { NONE = 0, OK = 1, RETRY = 2, CANCEL_OK = 3, CANCEL_RETRY = 4 };
    using Callback = std::function<void()>;

    // String-table ids of the button labels.
    static constexpr int OK = 1;
    static constexpr int CANCEL = 2;
    static constexpr int RETRY = 3;

    engine::Ref<engine::GameObject> smallObject, largeObject;
    engine::Ref<LocalizationText> descText;
    engine::Ref<engine::Button> buttonSmallX, buttonLargeX;
    engine::Ref<engine::Button> buttonSmallOne, buttonSmallCancel, buttonSmallApply;
    engine::Ref<engine::Text> textSmallOne, textSmallCancel, textSmallApply;
    engine::Ref<engine::Button> buttonLargeOne, buttonLargeCancel, buttonLargeApply;
    engine::Ref<engine::Text> textLargeOne, textLargeCancel, textLargeApply;

    engine::Button* buttonX() const;
    engine::Button* buttonOne() const;
    engine::Button* buttonCancel() const;
    engine::Button* buttonApply() const;
    engine::Text* textOne() const;
    engine::Text* textCancel() const;
    engine::Text* textApply() const;
    E_Size size() const { return _eSize; }
    E_Button buttons() const { return _eButtonCurrent; }

    void Show() override;
    // Plays the button sound and hides at once, then runs the close callback.
    void Hide() override;

    PopupCommon* Set(const std::string& strDesc_);
    PopupCommon* SetText(const std::string& str_);
    PopupCommon* Set(E_Size eSize_, E_Button eButtonType_, Callback delegateOnOneButton_,
                     Callback delegateOnClose_);
    PopupCommon* Set(E_Size eSize_, E_Button eButtonType_, Callback delegateOnLeftButton_,
                     Callback delegateOnRightButton_, Callback delegateOnClose_);
    PopupCommon* Set(E_Size eSize_, float fCloseTime_, Callback delegateOnClose_);
    PopupCommon* SetType(const std::string& strText_);
    PopupCommon* SetType(const std::string& strText_, Callback onOkButton_, Callback onCloseButton_);
    // The action runs once, whether the button is pressed or the popup is closed.
    PopupCommon* SetType(const std::string& strText_, Callback onOneButton_);

    void OnOneButton();
    void OnLeftButton();
    void OnRightButton();

  protected:
    void VornalisAwake() override;

  private:
    void SetPopup();
    void SetLabels(E_Button eButton_);
    void ButtonPressed(Callback& callback);
    engine::Routine CloseAfter(float seconds);

    E_Button _eButtonCurrent = E_Button::OK;
    E_Size _eSize = E_Size::SMALL;
    Callback _onClose, _onOneButton, _onLeftButton, _onRightButton;
};
