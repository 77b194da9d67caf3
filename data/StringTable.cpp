/*
 * Builds a StringTable from a raw row: id, English, then Korean.
 */
#include "data/StringTable.h"

#include "data/RawRows.h"

StringTable StringTable::Parse(const Raw_StringTable& raw) {
    return StringTable{raw.id, raw.English, raw.Korean};
}
