/*
 * Refreshes the managed font and the string-table text whenever the component is enabled.
 */
#include "framework/LocalizationText.h"

#include "engine/core/GameObject.h"
#include "framework/Debug.h"
#include "framework/FontManager.h"
#include "framework/LocalizationManager.h"

void LocalizationText::SetText(std::string text_) {
    if (stringTableID != 0) {
        Vornalis::Debug::LogError(gameObject()->name() + " set stringTableId");
        return;
    }
    engine::Text::SetText(std::move(text_));
}

void LocalizationText::OnEnable() {
    engine::Text::OnEnable();
    if (eFontType == E_FontType::LOCALIZATION && FontManager::HasInstance()) {
        const auto& current = FontManager::Instance()->currentFont;
        if (current && current != font) font = current;
    }
    std::string localised;
    // Goes to the base setter, because this class's own SetText refuses while an id is set. When
    // the lookup fails the text shown so far stays.
    if (stringTableID != 0 && LocalizationManager::TryGetLocalString(stringTableID, localised))
        engine::Text::SetText(std::move(localised));
}
