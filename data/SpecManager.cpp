/*
 * Turns the raw design rows into lookup tables of parsed specs and answers queries by id.
 * Initialize takes the document from RawDataManager, which has to be loaded first or the catalogue
 * comes out empty, and rebuilds the tables one after another, raising a ready flag for each one
 * that finishes. Some tables skip a bad row; others stop at it and do not raise their flag. The
 * TryGet methods hand out pointers into these tables, and a new Initialize makes those pointers
 * invalid.
 */
#include "data/SpecManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "data/RawDataContainer.h"
#include "data/RawDataManager.h"
#include "data/Utils.h"
#include "engine/core/Log.h"

namespace {

struct ReadyFlagName {
    SpecManager::ReadyFlag flag;
    std::string_view name;
};

// Serves the log line in SetReady only; a flag without a row here would still be set, but logged
// as "?".
constexpr std::array kReadyFlagNames{
    ReadyFlagName{SpecManager::ReadyFlag::ObjectSpec, "ObjectSpec"},
    ReadyFlagName{SpecManager::ReadyFlag::HarvestBehaviourSpec, "HarvestBehaviourSpec"},
    ReadyFlagName{SpecManager::ReadyFlag::ChargeBehaviourSpec, "ChargeBehaviourSpec"},
    ReadyFlagName{SpecManager::ReadyFlag::SpawnBehaviourSpec, "SpawnBehaviourSpec"},
    ReadyFlagName{SpecManager::ReadyFlag::ConsumeSpec, "ConsumeSpec"},
    ReadyFlagName{SpecManager::ReadyFlag::HouseSpec, "HouseSpec"},
    ReadyFlagName{SpecManager::ReadyFlag::NestSpec, "NestSpec"},
    ReadyFlagName{SpecManager::ReadyFlag::EggMergeSpec, "EggMergeSpec"},
    ReadyFlagName{SpecManager::ReadyFlag::ChestSpec, "ChestSpec"},
    ReadyFlagName{SpecManager::ReadyFlag::CreatureSpec, "CreatureSpec"},
    ReadyFlagName{SpecManager::ReadyFlag::MissionSpec, "MissionSpec"},
    ReadyFlagName{SpecManager::ReadyFlag::QuestSpec, "QuestSpec"},
    ReadyFlagName{SpecManager::ReadyFlag::QuestGroupCycle, "QuestGroupCycle"},
    ReadyFlagName{SpecManager::ReadyFlag::ManaChestCycle, "ManaChestCycle"},
    ReadyFlagName{SpecManager::ReadyFlag::ManaSequence, "ManaSequence"},
    ReadyFlagName{SpecManager::ReadyFlag::StringTable, "StringTable"},
};

// One source for the whole process. As a function static it is built at the first call, so it can
// be set at any point during startup.
std::function<std::string()>& LanguageSource() {
    static std::function<std::string()> source;
    return source;
}

// One keyed table: a repeated key logs and ends the table (rows before it stay). True when every row was
// read.
template <typename Record, typename Row, typename KeyOf>
bool BuildKeyedTable(const std::vector<Row>& rows, std::unordered_map<int, Record>& table,
                     std::string_view duplicate, KeyOf keyOf) {
    // Emptied first, so that a second Initialize does not meet its own old keys as duplicates.
    table.clear();
    for (const Row& row : rows) {
        Record record = Record::Parse(row);
        // The key comes from the parsed record, not the raw row, and is copied out before the
        // record is moved into the table.
        int key = keyOf(record);
        if (table.contains(key)) {
            // The message arrives at run time, so fmt::runtime stands in for the compile-time
            // format check, and {0} takes the key. Example: keys 5, 7, 5, 9 log the second 5, keep
            // the rows for 5 and 7, never reach 9 and return false.
            engine::Log::Error(fmt::format(fmt::runtime(duplicate), key));
            return false;
        }
        table.emplace(key, std::move(record));
    }
    return true;
}

template <typename Record>
Record* FindIn(std::unordered_map<int, Record>& table, int key) {
    // The result points at the value inside the map. Inserting other keys does not move it, but
    // clearing the table ends it.
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

template <typename Record, typename Out>
bool TryFind(std::unordered_map<int, Record>& table, int key, Out*& out) {
    // Written on a miss too, so the caller's pointer becomes null instead of keeping the result of
    // an earlier query.
    out = FindIn(table, key);
    return out != nullptr;
}

template <typename Record>
bool TryFindById(std::vector<Record>& list, int id, Record*& out) {
    out = nullptr;
    // Scans in list order. These lists are built without a duplicate check, so if an id is
    // repeated the first record wins.
    for (Record& record : list) {
        if (record.id == id) {
            out = &record;
            return true;
        }
    }
    return false;
}

}  // namespace

// Applies to every SpecManager. An empty function is accepted and makes GetLocalString use
// English.
void SpecManager::SetLanguageSource(std::function<std::string()> source) {
    LanguageSource() = std::move(source);
}

void SpecManager::SetReady(ReadyFlag flag) {
    std::string_view name = "?";
    for (const ReadyFlagName& row : kReadyFlagNames)
        if (row.flag == flag) name = row.name;
    engine::Log::Info(fmt::format("[SpecManager] {} - Ready", name));
    // Adds this flag's bit and keeps those already set, so the tables may finish in any order.
    readyFlag |= static_cast<int>(flag);
}

void SpecManager::Initialize() {
    const RawDataContainer* raw = RawDataManager::RawData();
    if (raw == nullptr) {
        engine::Log::Error("[SpecManager] the design data is not loaded; building an empty catalogue");
        // An empty document has no duplicates and no missing chains, so every flag is still
        // raised: ready means that a table was built, not that it holds rows.
        RawDataContainer empty;
        Initialize(empty);
        return;
    }
    Initialize(*raw);
}

void SpecManager::Initialize(const RawDataContainer& raw) {
    // The chest table uses this as well, so a chest is found under the objectID of its parsed
    // record.
    auto byObject = [](const auto& record) { return record.objectID; };

    // Each step reads only the raw document and the tables it fills itself, so no step waits for
    // the result of another.
    BuildObjectSpecs(raw);
    // A repeated key leaves this flag unraised, but the tables after it are still built. The same
    // holds for each keyed table below.
    if (BuildKeyedTable(raw.listHarvest, dicHarvestBehaviourSpec,
                        "[Error] HarvestBehaviourSpec에 중복된 오브젝트 ID가 존재합니다. [ObjectID:{0}]",
                        byObject))
        SetReady(ReadyFlag::HarvestBehaviourSpec);
    if (BuildKeyedTable(raw.listCharge, dicChargeBehaviourSpec,
                        "[Error] ChargeBehaviourSpec 중복된 오브젝트 ID가 존재합니다. [ObjectID:{0}]",
                        byObject))
        SetReady(ReadyFlag::ChargeBehaviourSpec);
    if (BuildKeyedTable(raw.listSpawn, dicSpawnBehaviourSpec,
                        "[Error] SpawnBehaviourSpec 중복된 오브젝트 ID가 존재합니다. [ObjectID:{0}]",
                        byObject))
        SetReady(ReadyFlag::SpawnBehaviourSpec);
    if (BuildKeyedTable(raw.listConsume, dicConsumeSpec,
                        "[Error] ConsumeSpec 중복된 오브젝트 ID가 존재합니다. [ObjectID:{0}]", byObject))
        SetReady(ReadyFlag::ConsumeSpec);
    if (BuildKeyedTable(raw.listHouse, dicHouseSpec,
                        "[Error] HouseSpec 중복된 오브젝트 ID가 존재합니다. [ObjectID:{0}]", byObject))
        SetReady(ReadyFlag::HouseSpec);
    if (BuildKeyedTable(raw.listNest, dicNestSpec,
                        "[Error] NestSpec 중복된 오브젝트 ID가 존재합니다. [ObjectID:{0}]", byObject))
        SetReady(ReadyFlag::NestSpec);
    if (BuildKeyedTable(raw.listEgg, dicEggMergeSpec,
                        "[Error] EggMergeSpec 중복된 오브젝트 ID가 존재합니다. [ObjectID:{0}]", byObject))
        SetReady(ReadyFlag::EggMergeSpec);
    if (BuildKeyedTable(raw.listChest, dicChestSpec,
                        "[Error] ChestSpec 중복된 오브젝트 ID가 존재합니다. [ObjectID:{0}]", byObject))
        SetReady(ReadyFlag::ChestSpec);
    BuildCreatureSpecs(raw);
    BuildMissionSpecs(raw);
    BuildQuestSpecs(raw);

    // The three lists from here on keep the order of the rows and have no check that could fail,
    // so their flags are raised in every case.
    listQuestGroupCycle.clear();
    for (const auto& row : raw.listQuestGroupCycle)
        listQuestGroupCycle.push_back(QuestGroupCycleSpec::Parse(row));
    SetReady(ReadyFlag::QuestGroupCycle);
    listManaChestCycle.clear();
    for (const auto& row : raw.listManaStoneChestCycle)
        listManaChestCycle.push_back(ManaStoneChestCycleSpec::Parse(row));
    SetReady(ReadyFlag::ManaChestCycle);
    listManaStoneSequnce.clear();
    for (const auto& row : raw.listManaStoneSequence)
        listManaStoneSequnce.push_back(ManaStoneChestSequenceSpec::Parse(row));
    SetReady(ReadyFlag::ManaSequence);

    // Keyed by the string's own id. After a repeated id, the strings read before it can still be
    // looked up.
    if (BuildKeyedTable(raw.listStringTable, dicStringTable,
                        "[Error] StringTable 중복된 ID가 존재합니다. [ID:{0}]",
                        [](const StringTable& record) { return record.id; }))
        SetReady(ReadyFlag::StringTable);
}

// A bad row (no chain row, a bad bonusRate or chestId) is skipped with its log line; the rows after it
// are still read.
void SpecManager::BuildObjectSpecs(const RawDataContainer& raw) {
    dicObjectSpec.clear();
    listCreatureChain.clear();
    for (const Raw_ObjectGeneralSpec& row : raw.listObjGeneral) {
        int chain = 0;
        int level = 0;
        // Splits the id into chain and level; only the chain is needed here, to find the matching
        // chain row.
        Utils::ParseObjectID(row.objID, chain, level);
        // If a chain id is repeated in the list, the first row is the one used.
        auto chainRow = std::find_if(raw.listObjChain.begin(), raw.listObjChain.end(),
                                     [chain](const Raw_ChainSpec& c) { return c.chainID == chain; });
        if (chainRow == raw.listObjChain.end()) {
            engine::Log::Error(
                fmt::format("[Error] 체인 id {}에 해당하는 Table_ChainSpecRow를 찾을 수 없습니다.", chain));
            continue;
        }
        ObjectSpec spec;
        if (!ObjectSpec::Parse(*chainRow, row, spec)) {
            engine::Log::Error(
                fmt::format("[Error] ObjectSpec [ObjectID:{}]의 변환에 실패 했습니다.", row.objID));
            continue;
        }
        // Tested on the parsed id. The first object with an id wins and, unlike in
        // BuildKeyedTable, reading goes on after a repeat.
        if (dicObjectSpec.contains(spec.objectID)) {
            engine::Log::Error(fmt::format(
                "[Error] ObjectSpec 중복된 오브젝트 ID가 존재합니다. [ObjectID:{}]", spec.objectID));
            continue;
        }
        dicObjectSpec.emplace(spec.objectID, std::move(spec));
    }
    // Keeps only the creature chains that Utils::IsEggChain accepts. BuildCreatureSpecs does not
    // use this shorter list; it searches the raw one.
    for (const Raw_CreatureChainSpec& row : raw.listCrtChain)
        if (Utils::IsEggChain(row.chainID)) listCreatureChain.push_back(row);
    // Raised even when rows were skipped, so the flag does not promise a spec for each raw object.
    SetReady(ReadyFlag::ObjectSpec);
}

// Stricter than BuildObjectSpecs: a missing chain row or a repeated creature ends the table at
// once. Creatures read before that point can still be looked up, but this pass does not raise the
// CreatureSpec flag.
void SpecManager::BuildCreatureSpecs(const RawDataContainer& raw) {
    dicCreatureSpec.clear();
    for (const Raw_CreatureGeneralSpec& row : raw.listCrtGeneral) {
        int chain = 0;
        int level = 0;
        Utils::ParseCreatureID(row.creatureID, chain, level);
        auto chainRow = std::find_if(raw.listCrtChain.begin(), raw.listCrtChain.end(),
                                     [chain](const Raw_CreatureChainSpec& c) { return c.chainID == chain; });
        if (chainRow == raw.listCrtChain.end()) {
            engine::Log::Error(fmt::format(
                "[Error] 체인 id {}에 해당하는 Table_CreatureChainSpecRow 찾을 수 없습니다.", chain));
            return;
        }
        CreatureSpec spec = CreatureSpec::Parse(*chainRow, row);
        if (dicCreatureSpec.contains(spec.creatureID)) {
            engine::Log::Error(fmt::format(
                "[Error] CreatureSpec 중복된 크리처 ID가 존재합니다. [CreatureID:{}]", spec.creatureID));
            return;
        }
        dicCreatureSpec.emplace(spec.creatureID, std::move(spec));
    }
    SetReady(ReadyFlag::CreatureSpec);
}

// Rows of one mission are consecutive; a mission number that comes back after another ends the table.
void SpecManager::BuildMissionSpecs(const RawDataContainer& raw) {
    dicMissionSpec.clear();
    // Points into the map at the mission being filled. Later inserts leave it valid, since
    // unordered_map does not move its elements when it grows.
    MissionSpec* current = nullptr;
    for (const Raw_MissionData& row : raw.listMission) {
        if (current == nullptr || current->missionID != row.missionKeyMissionNumber) {
            int id = row.missionKeyMissionNumber;
            // Example: the mission numbers 1, 1, 2, 1 open mission 1 with two cells, then mission
            // 2 with one; the last row differs from the current 2 and finds 1 already in the
            // table, so reading ends and the flag is not raised.
            if (dicMissionSpec.contains(id)) {
                engine::Log::Error(
                    fmt::format("[Error] MissionSpec: the rows of mission {} are not consecutive", id));
                return;
            }
            current = &dicMissionSpec.emplace(id, MissionSpec(id)).first->second;
        }
        current->listMissionCells.push_back(MissionCellSpec::Parse(row));
    }
    SetReady(ReadyFlag::MissionSpec);
}

void SpecManager::BuildQuestSpecs(const RawDataContainer& raw) {
    dicQuestSpec.clear();
    dicQuestSpecsByGroup.clear();
    for (const Raw_QuestSpec& row : raw.listQuest) {
        QuestSpec parsed = QuestSpec::Parse(row);
        // The first quest with a qid wins; a repeated one is dropped before it can enter any group
        // list.
        if (dicQuestSpec.contains(parsed.qid)) {
            engine::Log::Error(
                fmt::format("[Error] QuestSpec 중복된 QuestID가 존재합니다. [qid:{}]", parsed.qid));
            continue;
        }
        // The group lists store pointers to the specs inside dicQuestSpec. They stay valid while
        // the map grows, but clearing that map ends them, which is why both tables are emptied
        // together above.
        QuestSpec* spec = &dicQuestSpec.emplace(parsed.qid, std::move(parsed)).first->second;
        for (int group : spec->listGroupIDs) {
            // The lookup creates the group even if this quest is not activated, so a group can
            // exist with an empty list.
            std::vector<QuestSpec*>& list = dicQuestSpecsByGroup[group];
            // Compares addresses, so it catches one quest that names a group twice: with the
            // groups 3 and 3, an activated quest is added once and the second 3 is logged.
            if (std::find(list.begin(), list.end(), spec) != list.end()) {
                engine::Log::Error(
                    fmt::format("[Error] 그룹 {}에 이미 스펙{}가 존재합니다.", group, spec->qid));
                continue;
            }
            if (spec->activated) list.push_back(spec);
        }
    }
    SetReady(ReadyFlag::QuestSpec);
}

// False, with spec set to null, for an unknown id. The spec is not const, so a change made through
// the pointer is seen by each later reader. The other lookups by id work the same way.
bool SpecManager::TryGetObjectSpec(int objectId, ObjectSpec*& spec) {
    return TryFind(dicObjectSpec, objectId, spec);
}
bool SpecManager::TryGetHarvestBehaviourSpec(int objectId, HarvestBehaviourSpec*& spec) {
    return TryFind(dicHarvestBehaviourSpec, objectId, spec);
}
bool SpecManager::TryGetSpawnBehaviourSpec(int objectId, SpawnBehaviourSpec*& spec) {
    return TryFind(dicSpawnBehaviourSpec, objectId, spec);
}
bool SpecManager::TryGetChargeBehaviourSpec(int objectId, ChargeBehaviourSpec*& spec) {
    return TryFind(dicChargeBehaviourSpec, objectId, spec);
}
bool SpecManager::TryGetConsumeSpec(int objectId, ConsumeSpec*& spec) {
    return TryFind(dicConsumeSpec, objectId, spec);
}
bool SpecManager::TryGetHouseSpec(int objectId, HouseSpec*& spec) {
    return TryFind(dicHouseSpec, objectId, spec);
}
bool SpecManager::TryGetNestSpec(int objectId, NestSpec*& spec) {
    return TryFind(dicNestSpec, objectId, spec);
}
bool SpecManager::TryGetEggMergeSpec(int objectId, EggMergeSpec*& spec) {
    return TryFind(dicEggMergeSpec, objectId, spec);
}
bool SpecManager::TryGetChestSpec(int objectId, ChestSpec*& spec) {
    return TryFind(dicChestSpec, objectId, spec);
}
bool SpecManager::TryGetCreatureSpec(int creatureID, CreatureSpec*& spec) {
    return TryFind(dicCreatureSpec, creatureID, spec);
}
bool SpecManager::TryGetMissionSpec(int missionID, MissionSpec*& spec) {
    return TryFind(dicMissionSpec, missionID, spec);
}
bool SpecManager::TryGetQuestSpec(int questID, QuestSpec*& spec) {
    return TryFind(dicQuestSpec, questID, spec);
}

// Hands out the stored list itself, not a copy. True means that some quest names the group; the
// list can still be empty when none of those quests is activated.
bool SpecManager::TryGetQuestSpecsByGroup(int groupID, const std::vector<QuestSpec*>*& listQuestSpecs) {
    auto it = dicQuestSpecsByGroup.find(groupID);
    listQuestSpecs = it == dicQuestSpecsByGroup.end() ? nullptr : &it->second;
    return listQuestSpecs != nullptr;
}

// Searches the list from the front instead of a map, so the cost grows with its length; the two
// lookups below do the same.
bool SpecManager::TryGetQuestGroupCycleSpec(int id, QuestGroupCycleSpec*& spec) {
    return TryFindById(listQuestGroupCycle, id, spec);
}
bool SpecManager::TryGetManaChestCycleSpec(int id, ManaStoneChestCycleSpec*& spec) {
    return TryFindById(listManaChestCycle, id, spec);
}
bool SpecManager::TryGetManaStoneSequenceSpec(int id, ManaStoneChestSequenceSpec*& spec) {
    return TryFindById(listManaStoneSequnce, id, spec);
}

std::string SpecManager::GetLocalString(int id) const {
    auto it = dicStringTable.find(id);
    // An unknown id ends here with an empty text, before the language source is asked.
    if (it == dicStringTable.end()) return "";
    const auto& source = LanguageSource();
    // The source is asked on each call, so a new language shows at the next lookup. Only the exact
    // text "Korean" selects Korean; another answer, or no source at all, gives English.
    if (source && source() == "Korean") return it->second.Korean;
    return it->second.English;
}

// Ignores the language source. An unknown id and a row with no English text both give an empty
// string, so the caller cannot tell them apart.
std::string SpecManager::GetEnglishString(int id) const {
    auto it = dicStringTable.find(id);
    return it == dicStringTable.end() ? "" : it->second.English;
}
