/*
 * Builds a StringTable from a raw row's id and two texts.
 */
#include "data/tables/StringTable.h"

#include "data/tables/RawRows.h"

StringTable StringTable::Parse(const Raw_StringTable& raw) {
    return StringTable{raw.id, raw.English, raw.Korean};
}
