#pragma once

#include <vector>

#include "data/saves/BaseDataContainer.h"
#include "data/tables/RawRows.h"

namespace engine {
struct JsonReadReport;
}

// The design document "rawdata": twenty row lists, in document key order.
class RawDataContainer : public BaseDataContainer {
  public:
    RawDataContainer();

#define TESS_RAW_LIST_MEMBER(Type, list, FIELDS) std::vector<Type> list;
    TESS_RAW_LISTS(TESS_RAW_LIST_MEMBER)
#undef TESS_RAW_LIST_MEMBER

    void WriteJsonText(engine::JsonWriter& out) const override;
    // False (container unchanged) for an empty or unparsable text.
    static bool FromJsonText(const std::string& text, RawDataContainer& out);
    static bool FromJsonText(const std::string& text, RawDataContainer& out, engine::JsonReadReport& report);
};
