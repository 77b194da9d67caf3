/*
 * Downloads the twenty design tables with one cloud query each and saves them together as the raw
 * design data. LoadFromCloud creates a Run, which the query callbacks and the waiting coroutine
 * share. Each callback parses its table, stores the rows in the Run under its mutex and only then
 * raises the table's ready bit. WaitForReady checks the bits once a frame and, when they equal
 * Ready, has WriteRawData copy the lists into a container and save it. If that does not happen
 * before the timeout, nothing is written and the caller gets false.
 */
#include "data/tables/CloudTableSync.h"

#include <fmt/format.h>
#include <set>

#include "data/tables/CloudRowReader.h"
#include "data/tables/RawDataContainer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/CloudDatabase.h"
#include "engine/services/CloudSnapshot.h"
#include "engine/services/Services.h"

using Lists = CloudTableSync::Lists;
using Run = CloudTableSync::Run;
using Flag = CloudTableSync::ReadyFlag;

namespace {

using Reader = bool (*)(Run&, const engine::CloudQueryResult&, std::string&);

// One table: its rows, admitted when the key is not 0 (and, where asked, the skin name is set); a repeated
// key or a row that does not read fails the whole table.
template <class Row, std::vector<Row> Lists::*List, int Row::*Key, bool NeedsSkin = false>
bool ReadTable(Run& run, const engine::CloudQueryResult& result, std::string& error) {
    // Rows gather in a local list, so a table that fails halfway leaves the Run's list untouched.
    std::vector<Row> rows;
    std::set<int> keys;
    for (auto& node : result.snapshot.Children()) {
        Row row;
        // Parsing comes before the key test, so a malformed row fails the table even if its key is
        // 0.
        if (!CloudRowReader::Read(node, row, error)) return false;
        // Skipped before the repeat check, so several rows with key 0 do no harm.
        if (row.*Key == 0) continue;
        if constexpr (NeedsSkin) {
            // A row without a skin name does not claim its key: chain 7 without a skin followed by
            // chain 7 with one is not a repeat.
            if (row.skinName.empty()) continue;
        }
        // insert reports false when the key was already in the set. The error is set before
        // returning, since the callback logs only a non-empty one.
        if (!keys.insert(row.*Key).second) {
            error = fmt::format("key {} is repeated", row.*Key);
            return false;
        }
        rows.push_back(std::move(row));
    }
    // Only the hand-over is locked; parsing needs no lock because it works on local data.
    std::lock_guard lock(run.mutex);
    run.lists.*List = std::move(rows);
    // A result with no admitted rows also succeeds, and stores an empty list.
    return true;
}

// Ties a database node to its sort column, ready bit and reader. The bit and the list filled by
// the reader must belong to the same table, because the bit is what announces that the list has
// arrived.
struct TableQuery {
    const char* node;
    const char* orderBy;
    Flag flag;
    Reader read;
};

// The twenty queries, in the order they are issued.
const TableQuery QUERIES[] = {
    {"_ChainSpec", "chainID", Flag::ObjChainSpec,
     &ReadTable<Raw_ChainSpec, &Lists::listChainSpec, &Raw_ChainSpec::chainID, true>},
    {"_ObjectGeneralSpec", "objID", Flag::ObjGeneralSpec,
     &ReadTable<Raw_ObjectGeneralSpec, &Lists::listObjectGeneralSpec, &Raw_ObjectGeneralSpec::objID>},
    {"_ObjectHarvestSpec", "objID", Flag::Harvest,
     &ReadTable<Raw_ObjectHarvestSpec, &Lists::listObjectHarvestSpec, &Raw_ObjectHarvestSpec::objID>},
    {"_ObjectTapSpec", "objID", Flag::Charge,
     &ReadTable<Raw_ObjectTapSpec, &Lists::listObjectTapSpec, &Raw_ObjectTapSpec::objID>},
    {"_ObjectSpawnSpec", "objID", Flag::Spawn,
     &ReadTable<Raw_ObjectSpawnSpec, &Lists::listObjectSpawnSpec, &Raw_ObjectSpawnSpec::objID>},
    {"_ObjectConsumableSpec", "objID", Flag::Consume,
     &ReadTable<Raw_ObjectConsumeSpec, &Lists::listObjectConsumeSpec, &Raw_ObjectConsumeSpec::objID>},
    {"_ObjectHouseSpec", "objID", Flag::House,
     &ReadTable<Raw_HouseSpec, &Lists::listHouseSpec, &Raw_HouseSpec::objID>},
    {"_ObjectNestSpec", "objID", Flag::Nest,
     &ReadTable<Raw_NestSpec, &Lists::listNestSpec, &Raw_NestSpec::objID>},
    {"_ObjectEggMergeSpec", "objID", Flag::EggMerge,
     &ReadTable<Raw_EggMergeSpec, &Lists::listEggMergeSpec, &Raw_EggMergeSpec::objID>},
    {"_ChestSpec", "chestID", Flag::Chest,
     &ReadTable<Raw_ChestSpec, &Lists::listChestSpec, &Raw_ChestSpec::chestID>},
    {"_CreatureChainSpec", "chainID", Flag::CreatureChainSpec,
     &ReadTable<Raw_CreatureChainSpec, &Lists::listCreatureChainSpec, &Raw_CreatureChainSpec::chainID>},
    {"_CreatureGeneralSpec", "creatureID", Flag::CreatureGeneralSpec,
     &ReadTable<Raw_CreatureGeneralSpec, &Lists::listCreatureGeneralSpec,
                &Raw_CreatureGeneralSpec::creatureID>},
    {"_MissionData", "id", Flag::Mission,
     &ReadTable<Raw_MissionData, &Lists::listMissionSpec, &Raw_MissionData::id>},
    {"_LandData", "id", Flag::Land, &ReadTable<Raw_LandData, &Lists::listLandData, &Raw_LandData::id>},
    {"_LandUnlockData", "id", Flag::LandUnlock,
     &ReadTable<Raw_LandUnlockData, &Lists::listLandUnlockData, &Raw_LandUnlockData::id>},
    {"_QuestSpec", "qid", Flag::Quest,
     &ReadTable<Raw_QuestSpec, &Lists::listQuestSpecData, &Raw_QuestSpec::qid>},
    {"_QuestGroupCycle", "id", Flag::QuestGroup,
     &ReadTable<Raw_QuestGroupCycleSpec, &Lists::listQuestGroupData, &Raw_QuestGroupCycleSpec::id>},
    {"_ManaStoneChestCycle", "id", Flag::ManaChest,
     &ReadTable<Raw_ManaStoneChestCycleSpec, &Lists::listManaChestData, &Raw_ManaStoneChestCycleSpec::id>},
    {"_ManaStoneSequence", "id", Flag::ManaSequence,
     &ReadTable<Raw_ManaStoneSequenceSpec, &Lists::listManaSequenceData, &Raw_ManaStoneSequenceSpec::id>},
    {"_stringTable", "id", Flag::StringTable,
     &ReadTable<Raw_StringTable, &Lists::listStringTable, &Raw_StringTable::id>},
};

struct FlagNameRow {
    Flag flag;
    const char* name;
};

const FlagNameRow FLAG_NAMES[] = {
    {Flag::None, "None"},
    {Flag::ObjChainSpec, "ObjChainSpec"},
    {Flag::ObjGeneralSpec, "ObjGeneralSpec"},
    {Flag::CreatureChainSpec, "CreatureChainSpec"},
    {Flag::CreatureGeneralSpec, "CreatureGeneralSpec"},
    {Flag::Harvest, "Harvest"},
    {Flag::Charge, "Charge"},
    {Flag::Spawn, "Spawn"},
    {Flag::Consume, "Consume"},
    {Flag::House, "House"},
    {Flag::Nest, "Nest"},
    {Flag::EggMerge, "EggMerge"},
    {Flag::Chest, "Chest"},
    {Flag::Mission, "Mission"},
    {Flag::Land, "Land"},
    {Flag::LandUnlock, "LandUnlock"},
    {Flag::Quest, "Quest"},
    {Flag::QuestGroup, "QuestGroup"},
    {Flag::ManaChest, "ManaChest"},
    {Flag::ManaSequence, "ManaSequence"},
    {Flag::StringTable, "StringTable"},
    {Flag::Ready, "Ready"},
};

}  // namespace

// Compares the whole value, not single bits, so a mask combining several flags has no name of its
// own here and gives "?" unless it equals Ready.
const char* CloudTableSync::FlagName(ReadyFlag flag) {
    for (auto& row : FLAG_NAMES)
        if (row.flag == flag) return row.name;
    return "?";
}

// Scales the mask's numeric value, not the number of tables, so a higher bit adds more than a
// lower one. 0 gives 0, the full mask gives 100, and fractions are cut off.
int CloudTableSync::PercentageOf(int mask) {
    return static_cast<int>(static_cast<float>(mask) / static_cast<float>(ReadyFlag::Ready) * 100.0f);
}

void CloudTableSync::Start() {
    rootRef = engine::Services::Cloud().RootReference();
}

// 0 until the first load has started. The acquire pairs with the release in SetReady, so whoever
// sees a bit also sees the rows stored before it.
int CloudTableSync::readyFlag() const {
    return run_ ? run_->readyFlag.load(std::memory_order_acquire) : 0;
}
bool CloudTableSync::IsReady() const {
    return readyFlag() == static_cast<int>(ReadyFlag::Ready);
}
int CloudTableSync::SyncPercentage() const {
    return PercentageOf(readyFlag());
}
// Counts failed answers as well as good ones, so it can reach twenty while IsReady stays false.
int CloudTableSync::TablesAnswered() const {
    return run_ ? run_->answered.load() : 0;
}

// Call only after the table's rows are stored. fetch_or adds the bit in one atomic step, so
// callbacks finishing together cannot lose each other's bits.
void CloudTableSync::SetReady(Run& run, ReadyFlag flag) {
    engine::Log::Info(fmt::format("CloudTableSync: {} ready", FlagName(flag)));
    run.readyFlag.fetch_or(static_cast<int>(flag), std::memory_order_acq_rel);
}

void CloudTableSync::LoadFromCloud(std::function<void(bool)> OnComplete) {
    engine::Log::Info("CloudTableSync: downloading the design tables");
    // Each load gets its own Run, so late answers to an earlier load go into the earlier Run and
    // cannot mix with the new lists or bits.
    auto run = std::make_shared<Run>();
    run_ = run;
    engine::CloudDatabase& cloud = engine::Services::Cloud();
    for (const TableQuery& query : QUERIES) {
        engine::CloudQuery q = cloud.GetReference(dbName).Child(query.node).OrderByChild(query.orderBy);
        // The callback shares ownership of the Run, which keeps it alive however late the answer
        // comes. The query can be held by reference because the QUERIES array lasts for the whole
        // program.
        q.GetValueAsync([run, &query](const engine::CloudQueryResult& result) {
            std::string error;
            if (result.faulted)
                error = result.error;
            else if (query.read(*run, result, error))
                SetReady(*run, query.flag);
            if (!error.empty())
                engine::Log::Error(fmt::format("CloudTableSync: {} failed: {}", query.node, error));
            // Counted last, after the bit or the error has been dealt with, whatever the outcome.
            run->answered.fetch_add(1);
        });
    }
    StartCoroutine(WaitForReady(run, std::move(OnComplete)));
}

// Both parameters are taken by value so that they live in the coroutine across its suspensions.
engine::Routine CloudTableSync::WaitForReady(std::shared_ptr<Run> run, std::function<void(bool)> OnComplete) {
    float waited = 0.0f;
    // A failed table never raises its bit, so a run with one ends through the timeout. The mask is
    // tested before the time, so tables that complete on the last frame still count.
    while (run->readyFlag.load(std::memory_order_acquire) != static_cast<int>(ReadyFlag::Ready)) {
        if (waited >= timeoutSeconds) {
            // Read once so that the whole list of missing tables comes from one state, even if
            // another answer arrives meanwhile.
            int mask = run->readyFlag.load(std::memory_order_acquire);
            std::string missing;
            // Joins the node names with commas, for example "_LandData, _QuestSpec".
            for (const TableQuery& query : QUERIES)
                if ((mask & static_cast<int>(query.flag)) == 0)
                    missing += std::string(missing.empty() ? "" : ", ") + query.node;
            engine::Log::Error(
                fmt::format("CloudTableSync: gave up after {} s; missing tables: {}; \"rawdata\" kept",
                            timeoutSeconds, missing));
            if (OnComplete) OnComplete(false);
            co_return;
        }
        co_await engine::NextFrame{};
        // Adds unscaled frame time, so the limit does not depend on the scaled game clock.
        waited += engine::Time::unscaledDeltaTime();
    }
    engine::Log::Info("CloudTableSync: all design tables ready");
    // The caller hears true only if the save also succeeded, not merely the download.
    bool written = WriteRawData(*run);
    if (OnComplete) OnComplete(written);
}

// Copies the lists rather than moving them, so the Run keeps its rows. A new table needs a line
// here besides its entry in QUERIES, or its rows never reach the saved data.
bool CloudTableSync::WriteRawData(Run& run) {
    RawDataContainer container;
    {
        // The inner scope frees the mutex before the file is written, so no one waits on it during
        // the save.
        std::lock_guard lock(run.mutex);
        const Lists& l = run.lists;
        container.listObjChain = l.listChainSpec;
        container.listObjGeneral = l.listObjectGeneralSpec;
        container.listHarvest = l.listObjectHarvestSpec;
        container.listCharge = l.listObjectTapSpec;
        container.listSpawn = l.listObjectSpawnSpec;
        container.listConsume = l.listObjectConsumeSpec;
        container.listHouse = l.listHouseSpec;
        container.listNest = l.listNestSpec;
        container.listEgg = l.listEggMergeSpec;
        container.listChest = l.listChestSpec;
        container.listCrtChain = l.listCreatureChainSpec;
        container.listCrtGeneral = l.listCreatureGeneralSpec;
        container.listMission = l.listMissionSpec;
        container.listLand = l.listLandData;
        container.listLandUnlock = l.listLandUnlockData;
        container.listQuest = l.listQuestSpecData;
        container.listQuestGroupCycle = l.listQuestGroupData;
        container.listManaStoneChestCycle = l.listManaChestData;
        container.listManaStoneSequence = l.listManaSequenceData;
        container.listStringTable = l.listStringTable;
    }
    return container.SaveToFile();
}
