/*
 * Gives callers their own copy of a string row's text.
 */
#include "data/TableRows.h"

std::string Table_stringTableRow::GetLocalString() const {
    return English;
}
