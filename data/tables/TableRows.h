/*
 * Generates the row structs and their JSON records from field lists in RowSchema.h. Changing a
 * column therefore means editing its list, not a struct here. The structs come first because the
 * record macros at the end name them as complete types.
 */
#pragma once

#include <string>

#include "data/tables/RowSchema.h"
#include "engine/storage/JsonRecord.h"

// The rows of the sixteen design tables (the fields stand in data/tables/RowSchema.h); keys are the field
// names.
#define TESS_TABLE_ROW_STRUCT(Type, FIELDS) \
    struct Type {                           \
        FIELDS(TESS_ROW_MEMBER, )           \
    };
// The type names must keep the form Table_XRow, since Tables.h and TableManager paste that name
// together from the table name X.
TESS_TABLE_ROW_STRUCT(Table_ChainSpecRow, TESS_TABLE_CHAIN_SPEC)
TESS_TABLE_ROW_STRUCT(Table_ChestSpecRow, TESS_TABLE_CHEST_SPEC)
TESS_TABLE_ROW_STRUCT(Table_CreatureChainSpecRow, TESS_TABLE_CREATURE_CHAIN_SPEC)
TESS_TABLE_ROW_STRUCT(Table_CreatureGeneralSpecRow, TESS_TABLE_CREATURE_GENERAL_SPEC)
TESS_TABLE_ROW_STRUCT(Table_LandDataRow, TESS_TABLE_LAND_DATA)
TESS_TABLE_ROW_STRUCT(Table_LandUnlockDataRow, TESS_TABLE_LAND_UNLOCK_DATA)
TESS_TABLE_ROW_STRUCT(Table_MissionDataRow, TESS_TABLE_MISSION_DATA)
TESS_TABLE_ROW_STRUCT(Table_ObjectConsumableSpecRow, TESS_TABLE_OBJECT_CONSUMABLE_SPEC)
TESS_TABLE_ROW_STRUCT(Table_ObjectEggMergeSpecRow, TESS_TABLE_OBJECT_EGG_MERGE_SPEC)
TESS_TABLE_ROW_STRUCT(Table_ObjectGeneralSpecRow, TESS_TABLE_OBJECT_GENERAL_SPEC)
TESS_TABLE_ROW_STRUCT(Table_ObjectHarvestSpecRow, TESS_TABLE_OBJECT_HARVEST_SPEC)
TESS_TABLE_ROW_STRUCT(Table_ObjectHouseSpecRow, TESS_TABLE_OBJECT_HOUSE_SPEC)
TESS_TABLE_ROW_STRUCT(Table_ObjectNestSpecRow, TESS_TABLE_OBJECT_NEST_SPEC)
TESS_TABLE_ROW_STRUCT(Table_ObjectSpawnSpecRow, TESS_TABLE_OBJECT_SPAWN_SPEC)
TESS_TABLE_ROW_STRUCT(Table_ObjectTapSpecRow, TESS_TABLE_OBJECT_TAP_SPEC)
#undef TESS_TABLE_ROW_STRUCT

struct Table_stringTableRow {
    // Expanded directly instead of through TESS_TABLE_ROW_STRUCT, because this row also carries
    // constants and a method.
    TESS_TABLE_STRING_TABLE(TESS_ROW_MEMBER, )

    static constexpr int OK = 1;
    static constexpr int CANCEL = 2;
    static constexpr int RETRY = 3;
    static constexpr int NETWORK_ERROR = 130000;

    // The English text, whatever the display language.
    std::string GetLocalString() const;
};

// Holder of two frame constants that nothing reads.
struct Table_configRow {
    static constexpr int TARGET_FRAME = 1;
    static constexpr int LOW_FRAME = 2;
};

// TESS_TABLE_ROWS passes three arguments and TESS_ROW_RECORD takes two, so this adapter drops the
// name.
#define TESS_TABLE_ROW_RECORD(Type, name, FIELDS) TESS_ROW_RECORD(Type, FIELDS)
TESS_TABLE_ROWS(TESS_TABLE_ROW_RECORD)
#undef TESS_TABLE_ROW_RECORD
