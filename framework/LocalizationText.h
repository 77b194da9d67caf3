#pragma once

#include <memory>
#include <string>

#include "engine/ui/Text.h"
#include "framework/Font.h"

// A text that shows a string-table text by id, in the managed font.
class LocalizationText : public engine::Text {
  public:
    enum class E_FontType { LOCALIZATION = 0, NORMAL = 1 };

    int stringTableID = 0;
    E_FontType eFontType = E_FontType::LOCALIZATION;
    std::shared_ptr<const Font> font;

    // Refused, with an error line, while a string-table id is set.
    void SetText(std::string text_);

  protected:
    void OnEnable() override;
};
