/*
 * Generates one class per design table, pairing the parsed rows with a map from id to row. Rows()
 * and Index() give the classes a common shape, which lets TableManager's templates fill and search
 * them without knowing the row type. TESS_FOR_EACH_DESIGN_TABLE then drives the manager's members,
 * loading passes and instantiations.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/tables/TableRows.h"

// Base of the design tables.
class Table_Base {
  public:
    virtual ~Table_Base() = default;
    // Called once the tables are indexed; the default does nothing.
    virtual void Init() {}
};

// Table_X: the rows of table X in document order ("listXRow", the only saved field) and, once indexed, the
// rows by id ("dicXRow").
#define TESS_DESIGN_TABLE(X)                                                   \
    class Table_##X : public Table_Base {                                      \
      public:                                                                  \
        using Row = Table_##X##Row;                                            \
        static constexpr const char* NAME = #X;                                \
        std::vector<Row> list##X##Row;                                         \
        std::map<int, const Row*> dic##X##Row;                                 \
        std::vector<Row>& Rows() { return list##X##Row; }                      \
        std::map<int, const Row*>& Index() { return dic##X##Row; }             \
        const std::map<int, const Row*>& Index() const { return dic##X##Row; } \
        void SetReference() {}                                                 \
    };                                                                         \
    TESS_JSON_RECORD(Table_##X, list##X##Row)

// Yields class Table_ChainSpec with NAME "ChainSpec", rows in listChainSpecRow and index
// dicChainSpecRow. The map holds bare pointers, so the index of a copied table would still point
// into the rows of the source.
TESS_DESIGN_TABLE(ChainSpec);
TESS_DESIGN_TABLE(ChestSpec);
TESS_DESIGN_TABLE(CreatureChainSpec);
TESS_DESIGN_TABLE(CreatureGeneralSpec);
TESS_DESIGN_TABLE(LandData);
TESS_DESIGN_TABLE(LandUnlockData);
TESS_DESIGN_TABLE(MissionData);
TESS_DESIGN_TABLE(ObjectConsumableSpec);
TESS_DESIGN_TABLE(ObjectEggMergeSpec);
TESS_DESIGN_TABLE(ObjectGeneralSpec);
TESS_DESIGN_TABLE(ObjectHarvestSpec);
TESS_DESIGN_TABLE(ObjectHouseSpec);
TESS_DESIGN_TABLE(ObjectNestSpec);
TESS_DESIGN_TABLE(ObjectSpawnSpec);
TESS_DESIGN_TABLE(ObjectTapSpec);
// The lower-case name is deliberate in effect: it is pasted into Table_stringTableRow and is also
// the asset name asked of the loader. A new table needs its row struct, a line here and an entry
// in the list below.
TESS_DESIGN_TABLE(stringTable);

#undef TESS_DESIGN_TABLE

// The sixteen tables in loading order; X(name) for each.
// clang-format off
#define TESS_FOR_EACH_DESIGN_TABLE(X) \
    X(ChainSpec) \
    X(ChestSpec) \
    X(CreatureChainSpec) \
    X(CreatureGeneralSpec) \
    X(LandData) \
    X(LandUnlockData) \
    X(MissionData) \
    X(ObjectConsumableSpec) \
    X(ObjectEggMergeSpec) \
    X(ObjectGeneralSpec) \
    X(ObjectHarvestSpec) \
    X(ObjectHouseSpec) \
    X(ObjectNestSpec) \
    X(ObjectSpawnSpec) \
    X(ObjectTapSpec) \
    X(stringTable)
// clang-format on
