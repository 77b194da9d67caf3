#pragma once

#include <string>

#include "data/tables/RowSchema.h"

// Rows of the design document "rawdata", one struct per list (the fields stand in data/tables/RowSchema.h).
// Field names are the document's keys; an absent key reads 0, false or an empty text.
#define TESS_RAW_ROW_STRUCT(Type, list, FIELDS) \
    struct Type {                               \
        FIELDS(TESS_ROW_MEMBER, )               \
    };
TESS_RAW_LISTS(TESS_RAW_ROW_STRUCT)
#undef TESS_RAW_ROW_STRUCT
