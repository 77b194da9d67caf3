#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;
class Graphic;

// Editable one-line text: a click focuses it, typed text is appended (up to characterLimit code points,
// 0: no limit), Backspace removes the last code point, Return or a click elsewhere ends the edit.
class InputField : public Selectable {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string t);
    int characterLimit() const { return limit_; }
    void SetCharacterLimit(int l) { limit_ = l < 0 ? 0 : l; }
    Text* textComponent() const;
    void SetTextComponent(Text* t);
    Graphic* placeholder() const;
    void SetPlaceholder(Graphic* g);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    void AppendText(const std::string& typed);
    void Backspace();

    Event<const std::string&>& onValueChanged() { return onValueChanged_; }
    Event<const std::string&>& onEndEdit() { return onEndEdit_; }

    void OnPointerClick(const PointerEventData& e) override;

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    void Refresh();

    std::string text_;
    int limit_ = 0;
    bool focused_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;
};

}  // namespace engine
