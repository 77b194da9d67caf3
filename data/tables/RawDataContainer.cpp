/*
 * Generates the JSON records of the raw rows and of the container from the shared list macro, then
 * routes the container's text reading and writing through them.
 */
#include "data/tables/RawDataContainer.h"

#include "data/GameConst.h"
#include "engine/storage/JsonRecord.h"

// Drops the list key that each entry also passes, since a row's record names only its own fields.
#define TESS_RAW_ROW_RECORD(Type, list, FIELDS) TESS_ROW_RECORD(Type, FIELDS)
TESS_RAW_LISTS(TESS_RAW_ROW_RECORD)
#undef TESS_RAW_ROW_RECORD
#define TESS_RAW_LIST_NAME(Type, list, FIELDS) , list
TESS_ROW_APPLY(TESS_JSON_RECORD, (RawDataContainer TESS_RAW_LISTS(TESS_RAW_LIST_NAME)))
#undef TESS_RAW_LIST_NAME

RawDataContainer::RawDataContainer() : BaseDataContainer(std::string(GameConst::FILENAME_RAW_DATA)) {}

void RawDataContainer::WriteJsonText(engine::JsonWriter& out) const {
    engine::AppendJsonText(*this, out);
}

bool RawDataContainer::FromJsonText(const std::string& text, RawDataContainer& out) {
    return engine::OverwriteFromJsonText(text, out);
}

bool RawDataContainer::FromJsonText(const std::string& text, RawDataContainer& out,
                                    engine::JsonReadReport& report) {
    return engine::OverwriteFromJsonText(text, out, report);
}
