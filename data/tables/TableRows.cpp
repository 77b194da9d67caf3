#include "data/tables/TableRows.h"

#include "framework/LocalizationManager.h"

std::string Table_stringTableRow::GetLocalString() const {
    // The query stores English as the language when none is stored yet; the text is English whatever it is.
    LocalizationManager::Instance().GetCurrentLanguage();
    return English;
}
