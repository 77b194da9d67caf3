/*
 * Holds the edited string and mirrors it into a text component and a placeholder. Typing and
 * Backspace both go through SetText, which applies the limit, refreshes the visuals and then
 * notifies listeners. Focus is kept both here and in the current event system, so activating and
 * deactivating update the two together.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/TextRaster.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

Text* InputField::textComponent() const {
    return textComponent_.Get();
}
Graphic* InputField::placeholder() const {
    return placeholder_.Get();
}

void InputField::SetText(std::string t) {
    if (limit_ > 0) {
        std::u32string cps = TextRaster::DecodeUtf8(t);
        // The limit counts code points while resize counts bytes. With "aéb" and a limit of 2, the
        // loop takes one byte for a, two for é, and keeps 3 bytes.
        if (static_cast<int>(cps.size()) > limit_) {
            // Cut at the byte where code point number `limit_` starts.
            size_t bytes = 0;
            int seen = 0;
            while (bytes < t.size() && seen < limit_) {
                ++bytes;
                while (bytes < t.size() && (static_cast<unsigned char>(t[bytes]) & 0xc0) == 0x80)
                    ++bytes;
                ++seen;
            }
            t.resize(bytes);
        }
    }
    // Unchanged text raises no event, for instance when typing into a full field.
    if (t == text_) return;
    text_ = std::move(t);
    Refresh();
    onValueChanged_(text_);
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = textComponent_.Get()) t->SetText(text_);
    if (Graphic* p = placeholder_.Get()) p->gameObject()->SetActive(text_.empty());
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    if (EventSystem* es = EventSystem::current()) es->SetFocusedField(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event system and listeners are called, so a nested call returns at once
    // and the edit ends once.
    focused_ = false;
    if (EventSystem* es = EventSystem::current(); es && es->focusedField() == this)
        es->SetFocusedField(nullptr);
    onEndEdit_(text_);
}

void InputField::AppendText(const std::string& typed) {
    if (!focused_ || typed.empty()) return;
    SetText(text_ + typed);
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    std::string t = text_;
    size_t i = t.size() - 1;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so a multi-byte
    // character goes as a whole.
    while (i > 0 && (static_cast<unsigned char>(t[i]) & 0xc0) == 0x80)
        --i;
    t.resize(i);
    SetText(t);
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    // Backspace runs before Return, so with both in one frame onEndEdit gets the shortened text.
    if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

}  // namespace engine
