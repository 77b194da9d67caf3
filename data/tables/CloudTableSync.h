#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "data/tables/RawRows.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/services/CloudReference.h"

// Developer tool: downloads the twenty design tables from the cloud database and writes them as the cached
// design document "rawdata", used from the next start on.
class CloudTableSync : public engine::Component {
  public:
    enum class ReadyFlag : int {
        None = 0,
        ObjChainSpec = 1,
        ObjGeneralSpec = 2,
        CreatureChainSpec = 4,
        CreatureGeneralSpec = 8,
        Harvest = 16,
        Charge = 32,
        Spawn = 64,
        Consume = 128,
        House = 256,
        Nest = 512,
        EggMerge = 1024,
        Chest = 2048,
        Mission = 4096,
        Land = 8192,
        LandUnlock = 16384,
        Quest = 32768,
        QuestGroup = 65536,
        ManaChest = 131072,
        ManaSequence = 262144,
        StringTable = 524288,
        Ready = 1048575,
    };

    // The downloaded rows of one run, in the order the queries returned them.
    struct Lists {
        std::vector<Raw_ChainSpec> listChainSpec;
        std::vector<Raw_ObjectGeneralSpec> listObjectGeneralSpec;
        std::vector<Raw_ObjectHarvestSpec> listObjectHarvestSpec;
        std::vector<Raw_ObjectTapSpec> listObjectTapSpec;
        std::vector<Raw_ObjectSpawnSpec> listObjectSpawnSpec;
        std::vector<Raw_ObjectConsumeSpec> listObjectConsumeSpec;
        std::vector<Raw_HouseSpec> listHouseSpec;
        std::vector<Raw_NestSpec> listNestSpec;
        std::vector<Raw_EggMergeSpec> listEggMergeSpec;
        std::vector<Raw_ChestSpec> listChestSpec;
        std::vector<Raw_CreatureChainSpec> listCreatureChainSpec;
        std::vector<Raw_CreatureGeneralSpec> listCreatureGeneralSpec;
        std::vector<Raw_MissionData> listMissionSpec;
        std::vector<Raw_LandData> listLandData;
        std::vector<Raw_LandUnlockData> listLandUnlockData;
        std::vector<Raw_QuestSpec> listQuestSpecData;
        std::vector<Raw_QuestGroupCycleSpec> listQuestGroupData;
        std::vector<Raw_ManaStoneChestCycleSpec> listManaChestData;
        std::vector<Raw_ManaStoneSequenceSpec> listManaSequenceData;
        std::vector<Raw_StringTable> listStringTable;
    };

    // What one download shares with the query continuations on worker threads.
    struct Run {
        std::mutex mutex;
        Lists lists;
        std::atomic<int> readyFlag{0};
        std::atomic<int> answered{0};
    };

    // The document path used when none is set (a build setting).
    static constexpr const char* DEFAULT_DB_NAME = "tessaline_design_tables_0000000000000000000000";
    static constexpr float DEFAULT_TIMEOUT_SECONDS = 60.0f;
    static constexpr int QUERY_COUNT = 20;

    engine::CloudReference rootRef;
    std::string dbName = DEFAULT_DB_NAME;
    // Seconds of unscaled time the wait gives the tables before it reports failure.
    float timeoutSeconds = DEFAULT_TIMEOUT_SECONDS;

    void Start() override;

    // Issues the twenty queries and waits, frame by frame, until all arrived (then "rawdata" is written
    // and OnComplete gets true) or the time limit passed (nothing is written, the missing tables are logged,
    // OnComplete gets false). A new call starts a fresh download.
    void LoadFromCloud(std::function<void(bool)> OnComplete);
    bool IsReady() const;
    int SyncPercentage() const;
    int readyFlag() const;
    // Continuations that have run for the current download (success or not).
    int TablesAnswered() const;
    // The rows of the last download; none before one.
    const Lists* Downloaded() const { return run_ ? &run_->lists : nullptr; }

    // The percentage for a bit mask: its share of all twenty bits, in 32-bit floating point.
    static int PercentageOf(int mask);
    static const char* FlagName(ReadyFlag flag);

  private:
    static void SetReady(Run& run, ReadyFlag flag);
    engine::Routine WaitForReady(std::shared_ptr<Run> run, std::function<void(bool)> OnComplete);
    [[nodiscard]] bool WriteRawData(Run& run);

    std::shared_ptr<Run> run_;
};
