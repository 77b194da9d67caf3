/*
 * Runs a reusable message popup that has a small and a large body, of which one shows at a time.
 * Show clears the stored callbacks, so a caller shows the popup first and then calls Set or
 * SetType, which store the callbacks, switch the body and buttons and write the labels. A click
 * goes to Hide or to one of the button handlers, which hide the popup before they run the stored
 * action. Each action is taken out of its field before it runs, so it runs once.
 */
#include "framework/PopupCommon.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/LocalizationManager.h"
#include "framework/LocalizationText.h"
#include "framework/SFXPlayer.h"
#include "framework/SoundManager.h"

namespace {

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void SetActive(engine::Button* button, bool on) {
    if (button) button->gameObject()->SetActive(on);
}

// A label from the string table; the English word while no table is loaded.
std::string Label(int id) {
    // The table has priority; the English words cover only the three known ids, and another id
    // gives an empty label.
    std::string text;
    if (LocalizationManager::TryGetLocalString(id, text)) return text;
    switch (id) {
        case PopupCommon::OK:
            return "OK";
        case PopupCommon::CANCEL:
            return "Cancel";
        case PopupCommon::RETRY:
            return "Retry";
        default:
            return "";
    }
}

void SetLabel(engine::Text* text, int id) {
    if (text) text->SetText(Label(id));
}

void PlayButtonSound() {
    if (SoundManager::HasInstance()) SoundManager::Instance()->sfx()->Play(E_SFX::button);
}

// Which buttons of the body show for each button type, and their labels (0: unchanged).
struct ButtonRow {
    // One row drives both SetPopup and SetLabels. For CANCEL_RETRY the single button is hidden,
    // cancel and apply are shown, and apply is labelled with the retry text. Zero can mean
    // "unchanged" because the label ids start at 1.
    PopupCommon::E_Button type;
    bool one, cancelAndApply;
    int oneLabel, cancelLabel, applyLabel;
};
constexpr ButtonRow kButtonRows[] = {
    {PopupCommon::E_Button::NONE, false, false, 0, 0, 0},
    {PopupCommon::E_Button::OK, true, false, PopupCommon::OK, 0, 0},
    {PopupCommon::E_Button::RETRY, true, false, PopupCommon::RETRY, 0, 0},
    {PopupCommon::E_Button::CANCEL_OK, false, true, 0, PopupCommon::CANCEL, PopupCommon::OK},
    {PopupCommon::E_Button::CANCEL_RETRY, false, true, 0, PopupCommon::CANCEL, PopupCommon::RETRY},
};

const ButtonRow* FindRow(PopupCommon::E_Button type) {
    for (const ButtonRow& row : kButtonRows)
        if (row.type == type) return &row;
    return nullptr;
}

}  // namespace

// This and the getters below follow _eSize, so they must be called after the size is set, or they
// give the control of the other body. Each can return null when the reference is empty.
engine::Button* PopupCommon::buttonX() const {
    return (_eSize == E_Size::LARGE ? buttonLargeX : buttonSmallX).Get();
}
engine::Button* PopupCommon::buttonOne() const {
    return (_eSize == E_Size::LARGE ? buttonLargeOne : buttonSmallOne).Get();
}
engine::Button* PopupCommon::buttonCancel() const {
    return (_eSize == E_Size::LARGE ? buttonLargeCancel : buttonSmallCancel).Get();
}
engine::Button* PopupCommon::buttonApply() const {
    return (_eSize == E_Size::LARGE ? buttonLargeApply : buttonSmallApply).Get();
}
engine::Text* PopupCommon::textOne() const {
    return (_eSize == E_Size::LARGE ? textLargeOne : textSmallOne).Get();
}
engine::Text* PopupCommon::textCancel() const {
    return (_eSize == E_Size::LARGE ? textLargeCancel : textSmallCancel).Get();
}
engine::Text* PopupCommon::textApply() const {
    return (_eSize == E_Size::LARGE ? textLargeApply : textSmallApply).Get();
}

void PopupCommon::VornalisAwake() {
    AnimatorPopup::VornalisAwake();
    engine::Ref<PopupCommon> self(this);
    // The click handler holds a reference instead of a bare this, so a click that arrives after
    // the popup is destroyed does nothing. Buttons that are not assigned are skipped.
    auto bind = [self](engine::Ref<engine::Button>& button, void (PopupCommon::*handler)()) {
        if (engine::Button* b = button.Get())
            b->onClick().Add([self, handler] {
                if (PopupCommon* p = self.Get()) (p->*handler)();
            });
    };
    // Both bodies are bound once here, since a later Set may switch the size; the handlers do not
    // depend on which body was clicked.
    bind(buttonSmallX, &PopupCommon::Hide);
    bind(buttonLargeX, &PopupCommon::Hide);
    bind(buttonSmallOne, &PopupCommon::OnOneButton);
    bind(buttonLargeOne, &PopupCommon::OnOneButton);
    bind(buttonSmallCancel, &PopupCommon::OnLeftButton);
    bind(buttonLargeCancel, &PopupCommon::OnLeftButton);
    bind(buttonSmallApply, &PopupCommon::OnRightButton);
    bind(buttonLargeApply, &PopupCommon::OnRightButton);
    SetDestroyAfterUse(false);
}

void PopupCommon::Show() {
    AnimatorPopup::Show();
    // Callbacks of the previous use must not fire in this one. For the same reason a Set made
    // before Show would lose its callbacks.
    _onClose = _onOneButton = _onLeftButton = _onRightButton = nullptr;
}

void PopupCommon::Hide() {
    PlayButtonSound();
    engine::Ref<PopupCommon> self(this);
    AbstractPopup::HideImmediately();
    // Hiding may end the popup's life, so the reference is tested before the member is read.
    if (!self || !_onClose) return;
    // The callback is moved to a local and the field emptied before the call, so the callback may
    // show this popup again and store a new close action without it being overwritten or the
    // running function being destroyed.
    auto callback = std::move(_onClose);
    _onClose = nullptr;
    callback();
}

void PopupCommon::ButtonPressed(Callback& callback) {
    PlayButtonSound();
    // For the left and right buttons the callback parameter refers to a member of this popup, so
    // it may be touched only after the reference shows that the popup survived hiding. The close
    // callback is not run from here.
    engine::Ref<PopupCommon> self(this);
    if (gameObject()->activeInHierarchy()) HideImmediately();
    if (!self || !callback) return;
    auto action = std::move(callback);
    callback = nullptr;
    action();
}

void PopupCommon::OnOneButton() {
    // One action stored as both the button's and the close's runs once.
    Callback action = std::move(_onOneButton);
    _onOneButton = nullptr;
    // Two std::function objects cannot be compared, so the close action is dropped whenever the
    // button has an action of its own, not only when they are the same.
    if (action && _onClose) _onClose = nullptr;
    ButtonPressed(action);
}

void PopupCommon::OnLeftButton() {
    ButtonPressed(_onLeftButton);
}

void PopupCommon::OnRightButton() {
    ButtonPressed(_onRightButton);
}

PopupCommon* PopupCommon::Set(const std::string& strDesc_) {
    SetText(strDesc_);
    // Gives a small popup with just an OK button and no actions, so pressing it only closes the
    // popup.
    _eButtonCurrent = E_Button::OK;
    _eSize = E_Size::SMALL;
    _onClose = _onOneButton = nullptr;
    SetPopup();
    SetLabels(_eButtonCurrent);
    return this;
}

PopupCommon* PopupCommon::SetText(const std::string& str_) {
    if (LocalizationText* text = descText.Get()) text->SetText(str_);
    return this;
}

PopupCommon* PopupCommon::Set(E_Size eSize_, E_Button eButtonType_, Callback delegateOnOneButton_,
                              Callback delegateOnClose_) {
    _eSize = eSize_;
    _eButtonCurrent = eButtonType_;
    _onOneButton = std::move(delegateOnOneButton_);
    _onClose = std::move(delegateOnClose_);
    SetPopup();
    SetLabels(eButtonType_);
    return this;
}

PopupCommon* PopupCommon::Set(E_Size eSize_, E_Button eButtonType_, Callback delegateOnLeftButton_,
                              Callback delegateOnRightButton_, Callback delegateOnClose_) {
    _eSize = eSize_;
    _eButtonCurrent = eButtonType_;
    _onLeftButton = std::move(delegateOnLeftButton_);
    _onRightButton = std::move(delegateOnRightButton_);
    _onClose = std::move(delegateOnClose_);
    SetPopup();
    SetLabels(eButtonType_);
    return this;
}

// A popup without buttons that closes by itself. No labels are set, as the NONE row hides the
// three buttons. The text is left as it was, so SetText is a separate call.
PopupCommon* PopupCommon::Set(E_Size eSize_, float fCloseTime_, Callback delegateOnClose_) {
    _onClose = std::move(delegateOnClose_);
    _eButtonCurrent = E_Button::NONE;
    _eSize = eSize_;
    SetPopup();
    StartCoroutine(CloseAfter(fCloseTime_));
    return this;
}

engine::Routine PopupCommon::CloseAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // Ending through Hide means a timed close plays the button sound and runs the close callback,
    // just as the X button does.
    Hide();
}

PopupCommon* PopupCommon::SetType(const std::string& strText_) {
    Set(strText_);
    return this;
}

PopupCommon* PopupCommon::SetType(const std::string& strText_, Callback onOkButton_,
                                  Callback onCloseButton_) {
    _onClose = std::move(onCloseButton_);
    _onOneButton = std::move(onOkButton_);
    _eButtonCurrent = E_Button::OK;
    _eSize = E_Size::SMALL;
    SetPopup();
    SetLabels(_eButtonCurrent);
    SetText(strText_);
    return this;
}

PopupCommon* PopupCommon::SetType(const std::string& strText_, Callback onOneButton_) {
    // The action is stored twice, for the button and for closing. The X button runs the close copy
    // through Hide, while OnOneButton clears that copy before running its own.
    SetType(strText_, onOneButton_, onOneButton_);
    return this;
}

void PopupCommon::SetPopup() {
    switch (_eSize) {
        case E_Size::LARGE:
            SetActive(smallObject.Get(), false);
            SetActive(largeObject.Get(), true);
            break;
        case E_Size::SMALL:
            SetActive(smallObject.Get(), true);
            SetActive(largeObject.Get(), false);
            break;
        default:
            return;
    }
    // The row is applied after the body is switched, and the getters pick the buttons of the
    // current size. The X button has no column, so its state stays as it is.
    const ButtonRow* row = FindRow(_eButtonCurrent);
    if (!row) return;
    SetActive(buttonOne(), row->one);
    SetActive(buttonCancel(), row->cancelAndApply);
    SetActive(buttonApply(), row->cancelAndApply);
}

void PopupCommon::SetLabels(E_Button eButton_) {
    const ButtonRow* row = FindRow(eButton_);
    if (!row) return;
    if (row->oneLabel) SetLabel(textOne(), row->oneLabel);
    if (row->cancelLabel) SetLabel(textCancel(), row->cancelLabel);
    if (row->applyLabel) SetLabel(textApply(), row->applyLabel);
}
