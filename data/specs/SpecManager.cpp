/*
 * Builds the catalogue of design records and answers lookups by id. Initialize fills a new set of
 * tables from the raw rows, one table after another, and SetReady marks a table once its build has
 * run to the end. The previous set is retired rather than freed, so record pointers handed out
 * earlier stay valid until Forget. Lookups go through Live, which returns the current set, and
 * give pointers into it. Tables differ in how they treat a bad row: some skip it, others stop
 * there and keep the rows before it.
 */
#include "data/specs/SpecManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "data/DataServices.h"
#include "data/Utils.h"
#include "data/specs/DisplayLanguage.h"
#include "data/tables/RawDataContainer.h"
#include "data/tables/RawDataManager.h"
#include "engine/core/Log.h"
#include "framework/LocalizationManager.h"

namespace {

struct ReadyFlagName {
    SpecManager::ReadyFlag flag;
    std::string_view name;
};

// SetReady takes its log text from here; a flag without an entry is logged as "?".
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

// Created on first use with empty tables, so a lookup before Initialize simply misses.
std::shared_ptr<SpecManager::Tables>& LiveSlot() {
    static std::shared_ptr<SpecManager::Tables> tables = std::make_shared<SpecManager::Tables>();
    return tables;
}

// Tables replaced by Initialize. Holding them here keeps alive the records that callers still
// point to; the list grows by one set per Initialize until Forget empties it.
std::vector<std::shared_ptr<SpecManager::Tables>>& RetiredTables() {
    static std::vector<std::shared_ptr<SpecManager::Tables>> retired;
    return retired;
}

// One keyed table: a repeated key logs and ends the table (rows before it stay). True when every row was
// read.
template <typename Record, typename Row, typename KeyOf>
bool BuildKeyedTable(const std::vector<Row>& rows, std::unordered_map<int, Record>& table,
                     std::string_view duplicate, KeyOf keyOf) {
    table.clear();
    for (const Row& row : rows) {
        Record record = Record::Parse(row);
        // The key is copied out before the record is moved into the table.
        int key = keyOf(record);
        // Tested before emplace, which would silently drop the repeat. With keys 101, 102, 101,
        // 103 the table ends with 101 and 102, and 103 is never read.
        if (table.contains(key)) {
            engine::Log::Error(fmt::format(fmt::runtime(duplicate), key));
            return false;
        }
        table.emplace(key, std::move(record));
    }
    return true;
}

// Rows of a behaviour table that could never run are taken out, one log line each.
template <typename Record>
void RefuseUnplayableRows(std::unordered_map<int, Record>& table, std::string_view tableName) {
    // The header has no increment: a kept row advances by hand, a refused one through the iterator
    // that erase returns.
    for (auto it = table.begin(); it != table.end();) {
        const std::string why = it->second.Refusal();
        if (why.empty()) {
            ++it;
            continue;
        }
        // Logged before the erase, since the key is read from the entry being removed.
        engine::Log::Error(
            fmt::format("[SpecManager] {} row of object {} refused: {}", tableName, it->first, why));
        it = table.erase(it);
    }
}

// The pointer leads to the stored record. Elements of an unordered_map stay in place when it
// grows, so it holds until that entry is erased or the table is cleared or destroyed.
template <typename Record>
Record* FindIn(std::unordered_map<int, Record>& table, int key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

// Sets out on every path, so a miss leaves the caller with null and not with an earlier result.
template <typename Record, typename Out>
bool TryFind(std::unordered_map<int, Record>& table, int key, Out*& out) {
    out = FindIn(table, key);
    return out != nullptr;
}

// Searches from the front, so the first of several records with the same id is found. The result
// points into the vector and would not survive a push_back that reallocates.
template <typename Record>
bool TryFindById(std::vector<Record>& list, int id, Record*& out) {
    out = nullptr;
    for (Record& record : list) {
        if (record.id == id) {
            out = &record;
            return true;
        }
    }
    return false;
}

}  // namespace

void SpecManager::SetReady(ReadyFlag flag) {
    std::string_view name = "?";
    for (const ReadyFlagName& row : kReadyFlagNames)
        if (row.flag == flag) name = row.name;
    engine::Log::Info(fmt::format("[SpecManager] {} - Ready", name));
    // Added to the flags already set, so tables can become ready in any order.
    readyFlag |= static_cast<int>(flag);
}

void SpecManager::Initialize() {
    const RawDataContainer* raw = RawDataManager::RawData();
    if (raw == nullptr) {
        engine::Log::Error("[SpecManager] the design data is not loaded; building an empty catalogue");
        // An empty container still goes through the whole build, so the previous records are
        // retired and every ready flag is set although each lookup misses.
        RawDataContainer empty;
        Initialize(empty);
        return;
    }
    Initialize(*raw);
}

// Looks up the slot on each call. A reference kept across Initialize leads to the retired set, and
// one kept across Forget may lead to freed memory.
SpecManager::Tables& SpecManager::Live() {
    return *LiveSlot();
}

// Drops the live and the retired tables together, which ends the life of the records handed out so
// far. No pointer from a TryGet call may be used afterwards.
void SpecManager::Forget() {
    LiveSlot() = std::make_shared<Tables>();
    RetiredTables().clear();
    readyFlag = 0;
}

void SpecManager::Initialize(const RawDataContainer& raw) {
    // Pointers from earlier lookups keep working but show the old values; new lookups see the new
    // set.
    RetiredTables().push_back(std::move(LiveSlot()));
    // Has to follow the move directly: the slot is null until then, and Live dereferences it.
    LiveSlot() = std::make_shared<Tables>();
    // Generic, because the eight tables keyed by object id have different record types that share
    // the field name objectID.
    auto byObject = [](const auto& record) { return record.objectID; };

    BuildObjectSpecs(raw);
    // A repeated id leaves the flag unset, but the rows read before it stay usable and the build
    // goes on with the next table.
    if (BuildKeyedTable(raw.listHarvest, Live().dicHarvestBehaviourSpec,
                        "[Error] HarvestBehaviourSpec에 중복된 오브젝트 ID가 존재합니다. [ObjectID:{0}]",
                        byObject))
        SetReady(ReadyFlag::HarvestBehaviourSpec);
    if (BuildKeyedTable(raw.listCharge, Live().dicChargeBehaviourSpec,
                        "[Error] ChargeBehaviourSpec 중복된 오브젝트 ID가 존재합니다. [ObjectID:{0}]",
                        byObject))
        SetReady(ReadyFlag::ChargeBehaviourSpec);
    if (BuildKeyedTable(raw.listSpawn, Live().dicSpawnBehaviourSpec,
                        "[Error] SpawnBehaviourSpec 중복된 오브젝트 ID가 존재합니다. [ObjectID:{0}]",
                        byObject))
        SetReady(ReadyFlag::SpawnBehaviourSpec);
    // Runs whether or not a table was read to its end. A ready flag therefore says that the rows
    // were read, not that all of them were kept.
    RefuseUnplayableRows(Live().dicHarvestBehaviourSpec, "HarvestBehaviourSpec");
    RefuseUnplayableRows(Live().dicChargeBehaviourSpec, "ChargeBehaviourSpec");
    RefuseUnplayableRows(Live().dicSpawnBehaviourSpec, "SpawnBehaviourSpec");
    if (BuildKeyedTable(raw.listConsume, Live().dicConsumeSpec,
                        "[Error] ConsumeSpec 중복된 오브젝트 ID가 존재합니다. [ObjectID:{0}]", byObject))
        SetReady(ReadyFlag::ConsumeSpec);
    if (BuildKeyedTable(raw.listHouse, Live().dicHouseSpec,
                        "[Error] HouseSpec 중복된 오브젝트 ID가 존재합니다. [ObjectID:{0}]", byObject))
        SetReady(ReadyFlag::HouseSpec);
    if (BuildKeyedTable(raw.listNest, Live().dicNestSpec,
                        "[Error] NestSpec 중복된 오브젝트 ID가 존재합니다. [ObjectID:{0}]", byObject))
        SetReady(ReadyFlag::NestSpec);
    if (BuildKeyedTable(raw.listEgg, Live().dicEggMergeSpec,
                        "[Error] EggMergeSpec 중복된 오브젝트 ID가 존재합니다. [ObjectID:{0}]", byObject))
        SetReady(ReadyFlag::EggMergeSpec);
    if (BuildKeyedTable(raw.listChest, Live().dicChestSpec,
                        "[Error] ChestSpec 중복된 오브젝트 ID가 존재합니다. [ObjectID:{0}]", byObject))
        SetReady(ReadyFlag::ChestSpec);
    BuildCreatureSpecs(raw);
    // Mission cells take the mission-island origin as it stands here, so the land layout has to be
    // parsed before this call.
    BuildMissionSpecs(raw);
    BuildQuestSpecs(raw);

    // This list and the two after it keep the row order and are not checked for repeated ids, so
    // their flags are set without a condition.
    Live().listQuestGroupCycle.clear();
    for (const auto& row : raw.listQuestGroupCycle)
        Live().listQuestGroupCycle.push_back(QuestGroupCycleSpec::Parse(row));
    SetReady(ReadyFlag::QuestGroupCycle);
    Live().listManaChestCycle.clear();
    for (const auto& row : raw.listManaStoneChestCycle)
        Live().listManaChestCycle.push_back(ManaStoneChestCycleSpec::Parse(row));
    SetReady(ReadyFlag::ManaChestCycle);
    Live().listManaStoneSequence.clear();
    for (const auto& row : raw.listManaStoneSequence)
        Live().listManaStoneSequence.push_back(ManaStoneChestSequenceSpec::Parse(row));
    SetReady(ReadyFlag::ManaSequence);

    // Keyed by the text's own id, not by an object id.
    if (BuildKeyedTable(raw.listStringTable, Live().dicStringTable,
                        "[Error] StringTable 중복된 ID가 존재합니다. [ID:{0}]",
                        [](const StringTable& record) { return record.id; }))
        SetReady(ReadyFlag::StringTable);
}

// A bad row (no chain row, a bad bonusRate or chestId) is skipped with its log line; the rows after it
// are still read.
void SpecManager::BuildObjectSpecs(const RawDataContainer& raw) {
    Live().dicObjectSpec.clear();
    Live().listCreatureChain.clear();
    for (const Raw_ObjectGeneralSpec& row : raw.listObjGeneral) {
        int chain = 0;
        int level = 0;
        Utils::ParseObjectID(row.objID, chain, level);
        // The object id carries its chain number, which selects the chain row; the first row with
        // that number is used.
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
        // The first row of an id wins. A repeat costs only itself here, whereas in BuildKeyedTable
        // it ends the table.
        if (Live().dicObjectSpec.contains(spec.objectID)) {
            engine::Log::Error(fmt::format(
                "[Error] ObjectSpec 중복된 오브젝트 ID가 존재합니다. [ObjectID:{}]", spec.objectID));
            continue;
        }
        Live().dicObjectSpec.emplace(spec.objectID, std::move(spec));
    }
    // Only chains that IsEggChain accepts are kept in this list; BuildCreatureSpecs searches all
    // the raw chain rows.
    for (const Raw_CreatureChainSpec& row : raw.listCrtChain)
        if (Utils::IsEggChain(row.chainID)) Live().listCreatureChain.push_back(row);
    // Set even if rows were skipped above.
    SetReady(ReadyFlag::ObjectSpec);
}

// Stricter than BuildObjectSpecs: the first creature without a chain row, or with a repeated id,
// ends the table. The creatures before it stay, and the ready flag is not set.
void SpecManager::BuildCreatureSpecs(const RawDataContainer& raw) {
    Live().dicCreatureSpec.clear();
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
        if (Live().dicCreatureSpec.contains(spec.creatureID)) {
            engine::Log::Error(fmt::format(
                "[Error] CreatureSpec 중복된 크리처 ID가 존재합니다. [CreatureID:{}]", spec.creatureID));
            return;
        }
        Live().dicCreatureSpec.emplace(spec.creatureID, std::move(spec));
    }
    SetReady(ReadyFlag::CreatureSpec);
}

// Rows of one mission are consecutive; a mission number that comes back after another ends the table.
void SpecManager::BuildMissionSpecs(const RawDataContainer& raw) {
    Live().dicMissionSpec.clear();
    // Points at the mission being filled. It stays valid while further missions are added, because
    // growing an unordered_map does not move its elements.
    MissionSpec* current = nullptr;
    for (const Raw_MissionData& row : raw.listMission) {
        if (current == nullptr || current->missionID != row.missionKeyMissionNumber) {
            int id = row.missionKeyMissionNumber;
            // Reached only when the mission number changes, so a known id means the mission was
            // left and came back. Rows for missions 1, 1, 2, 1 stop at the fourth, leaving two
            // cells in mission 1 and one in mission 2.
            if (Live().dicMissionSpec.contains(id)) {
                engine::Log::Error(
                    fmt::format("[Error] MissionSpec: the rows of mission {} are not consecutive", id));
                return;
            }
            current = &Live().dicMissionSpec.emplace(id, MissionSpec(id)).first->second;
        }
        current->listMissionCells.push_back(MissionCellSpec::Parse(row));
    }
    SetReady(ReadyFlag::MissionSpec);
}

// Stores quests by qid and lists the activated ones under each of their groups. The group lists
// hold pointers into dicQuestSpec, so the two tables have to be cleared and rebuilt together.
void SpecManager::BuildQuestSpecs(const RawDataContainer& raw) {
    Live().dicQuestSpec.clear();
    Live().dicQuestSpecsByGroup.clear();
    for (const Raw_QuestSpec& row : raw.listQuest) {
        QuestSpec parsed = QuestSpec::Parse(row);
        if (Live().dicQuestSpec.contains(parsed.qid)) {
            engine::Log::Error(
                fmt::format("[Error] QuestSpec 중복된 QuestID가 존재합니다. [qid:{}]", parsed.qid));
            continue;
        }
        // Takes the address of the stored record, not of the local one, since the group lists keep
        // this pointer.
        QuestSpec* spec = &Live().dicQuestSpec.emplace(parsed.qid, std::move(parsed)).first->second;
        for (int group : spec->listGroupIDs) {
            // The index operator creates the list if it is missing, so a group whose quests are
            // all inactive exists with an empty list.
            std::vector<QuestSpec*>& list = Live().dicQuestSpecsByGroup[group];
            // Catches a quest that names a group twice: for an activated quest with "3,3" the
            // second 3 is logged and skipped. An inactive quest is never in the list, so its
            // repeats pass without a log line.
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

// On success spec points at the live record itself, so a change made through it is seen by later
// lookups. The same holds for the other lookups by id below.
bool SpecManager::TryGetObjectSpec(int objectId, ObjectSpec*& spec) {
    return TryFind(Live().dicObjectSpec, objectId, spec);
}
bool SpecManager::TryGetHarvestBehaviourSpec(int objectId, HarvestBehaviourSpec*& spec) {
    return TryFind(Live().dicHarvestBehaviourSpec, objectId, spec);
}
bool SpecManager::TryGetSpawnBehaviourSpec(int objectId, SpawnBehaviourSpec*& spec) {
    return TryFind(Live().dicSpawnBehaviourSpec, objectId, spec);
}
bool SpecManager::TryGetChargeBehaviourSpec(int objectId, ChargeBehaviourSpec*& spec) {
    return TryFind(Live().dicChargeBehaviourSpec, objectId, spec);
}
bool SpecManager::TryGetConsumeSpec(int objectId, ConsumeSpec*& spec) {
    return TryFind(Live().dicConsumeSpec, objectId, spec);
}
bool SpecManager::TryGetHouseSpec(int objectId, HouseSpec*& spec) {
    return TryFind(Live().dicHouseSpec, objectId, spec);
}
bool SpecManager::TryGetNestSpec(int objectId, NestSpec*& spec) {
    return TryFind(Live().dicNestSpec, objectId, spec);
}
bool SpecManager::TryGetEggMergeSpec(int objectId, EggMergeSpec*& spec) {
    return TryFind(Live().dicEggMergeSpec, objectId, spec);
}
bool SpecManager::TryGetChestSpec(int objectId, ChestSpec*& spec) {
    return TryFind(Live().dicChestSpec, objectId, spec);
}
bool SpecManager::TryGetCreatureSpec(int creatureID, CreatureSpec*& spec) {
    return TryFind(Live().dicCreatureSpec, creatureID, spec);
}
bool SpecManager::TryGetMissionSpec(int missionID, MissionSpec*& spec) {
    return TryFind(Live().dicMissionSpec, missionID, spec);
}
// The table has no order, so all ids are compared: 3, 12 and 7 give 12. Without missions the
// result is 0.
int SpecManager::LastMissionID() {
    int last = 0;
    for (const auto& [id, spec] : Live().dicMissionSpec)
        last = std::max(last, id);
    return last;
}
bool SpecManager::TryGetQuestSpec(int questID, QuestSpec*& spec) {
    return TryFind(Live().dicQuestSpec, questID, spec);
}

// True means the group is known, not that it has quests: the list can be empty when its quests are
// inactive. It is null when the group is unknown.
bool SpecManager::TryGetQuestSpecsByGroup(int groupID, const std::vector<QuestSpec*>*& listQuestSpecs) {
    auto it = Live().dicQuestSpecsByGroup.find(groupID);
    listQuestSpecs = it == Live().dicQuestSpecsByGroup.end() ? nullptr : &it->second;
    return listQuestSpecs != nullptr;
}

// Searches by the record's own id, not by the groupID it holds.
bool SpecManager::TryGetQuestGroupCycleSpec(int id, QuestGroupCycleSpec*& spec) {
    return TryFindById(Live().listQuestGroupCycle, id, spec);
}
bool SpecManager::TryGetManaChestCycleSpec(int id, ManaStoneChestCycleSpec*& spec) {
    return TryFindById(Live().listManaChestCycle, id, spec);
}
bool SpecManager::TryGetManaStoneSequenceSpec(int id, ManaStoneChestSequenceSpec*& spec) {
    return TryFindById(Live().listManaStoneSequence, id, spec);
}

// An unknown id gives an empty text without a log line. The language is asked for on each call, so
// nothing has to be rebuilt when it changes.
std::string SpecManager::GetLocalString(int id) const {
    auto it = Live().dicStringTable.find(id);
    if (it == Live().dicStringTable.end()) return "";
    const bool korean = DataServices::Language().Current() == engine::SystemLanguage::Korean;
    return korean ? it->second.Korean : it->second.English;
}

// Leaves the display language out of account; an unknown id gives an empty text here too.
std::string SpecManager::GetEnglishString(int id) const {
    auto it = Live().dicStringTable.find(id);
    return it == Live().dicStringTable.end() ? "" : it->second.English;
}
