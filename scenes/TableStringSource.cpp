/*
 * Answers text lookups by id from the string table; for an unknown id it returns false and leaves
 * out untouched.
 */
#include "scenes/TableStringSource.h"

#include "data/tables/TableManager.h"
#include "framework/LocalizationManager.h"

bool TableStringSource::TryGetLocalString(int id, std::string& out) {
    Table_stringTableRow row;
    if (!TableManager::Instance()->TryGetstringTableRow(id, row)) return false;
    const bool korean =
        LocalizationManager::Instance().GetCurrentLanguage() == LocalizationManager::Language::Korean;
    // The && binds before the ?:, so both conditions must hold.
    out = korean && !row.Korean.empty() ? row.Korean : row.GetLocalString();
    return true;
}
