#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/specs/BehaviourSpecs.h"
#include "data/specs/CreatureSpec.h"
#include "data/specs/MissionSpec.h"
#include "data/specs/ObjectSpec.h"
#include "data/specs/QuestSpec.h"
#include "data/tables/RawRows.h"
#include "data/tables/StringTable.h"
#include "framework/SingletonForSceneObject.h"

class RawDataContainer;

// The design-data catalogue built from "rawdata". Records sit in node-based maps that outlive the
// component and every rebuild, so a record handed out never moves or goes away during the run.
class SpecManager : public SingletonForSceneObject<SpecManager> {
  public:
    enum class ReadyFlag : int {
        NONE = 0,
        ObjectSpec = 1,
        HarvestBehaviourSpec = 2,
        ChargeBehaviourSpec = 4,
        SpawnBehaviourSpec = 8,
        ConsumeSpec = 16,
        HouseSpec = 32,
        NestSpec = 64,
        EggMergeSpec = 128,
        ChestSpec = 256,
        CreatureSpec = 512,
        MissionSpec = 1024,
        QuestSpec = 2048,
        QuestGroupCycle = 4096,
        ManaChestCycle = 8192,
        ManaSequence = 16384,
        StringTable = 32768,
        Ready = 65535,
    };

    // Builds all sixteen tables from the raw design data (the loaded document when none is given).
    void Initialize();
    void Initialize(const RawDataContainer& raw);
    bool IsReady() const { return readyFlag == static_cast<int>(ReadyFlag::Ready); }
    bool HasReadyBit(ReadyFlag flag) const { return (readyFlag & static_cast<int>(flag)) != 0; }
    int GetReadyFlag() const { return readyFlag; }

    [[nodiscard]] bool TryGetObjectSpec(int objectId, ObjectSpec*& spec);
    [[nodiscard]] bool TryGetHarvestBehaviourSpec(int objectId, HarvestBehaviourSpec*& spec);
    [[nodiscard]] bool TryGetSpawnBehaviourSpec(int objectId, SpawnBehaviourSpec*& spec);
    [[nodiscard]] bool TryGetChargeBehaviourSpec(int objectId, ChargeBehaviourSpec*& spec);
    [[nodiscard]] bool TryGetConsumeSpec(int objectId, ConsumeSpec*& spec);
    [[nodiscard]] bool TryGetHouseSpec(int objectId, HouseSpec*& spec);
    [[nodiscard]] bool TryGetNestSpec(int objectId, NestSpec*& spec);
    [[nodiscard]] bool TryGetEggMergeSpec(int objectId, EggMergeSpec*& spec);
    [[nodiscard]] bool TryGetChestSpec(int objectId, ChestSpec*& spec);
    [[nodiscard]] bool TryGetCreatureSpec(int creatureID, CreatureSpec*& spec);
    [[nodiscard]] bool TryGetMissionSpec(int missionID, MissionSpec*& spec);
    // The highest mission number of the design data; 0 when it has none.
    int LastMissionID();
    [[nodiscard]] bool TryGetQuestSpec(int questID, QuestSpec*& spec);
    // The list holds pointers into the quest table; callers read it, never change it.
    [[nodiscard]] bool TryGetQuestSpecsByGroup(int groupID, const std::vector<QuestSpec*>*& listQuestSpecs);
    [[nodiscard]] bool TryGetQuestGroupCycleSpec(int id, QuestGroupCycleSpec*& spec);
    [[nodiscard]] bool TryGetManaChestCycleSpec(int id, ManaStoneChestCycleSpec*& spec);
    [[nodiscard]] bool TryGetManaStoneSequenceSpec(int id, ManaStoneChestSequenceSpec*& spec);

    int GetQuestCycleCount() const { return static_cast<int>(Live().listQuestGroupCycle.size()); }
    int GetChestCycleCount() const { return static_cast<int>(Live().listManaChestCycle.size()); }
    int GetMansSequenceCount() const { return static_cast<int>(Live().listManaStoneSequence.size()); }
    const std::unordered_map<int, ObjectSpec>& ObjectSpecs() const { return Live().dicObjectSpec; }
    const std::vector<Raw_CreatureChainSpec>& GetCreatureChainList() const {
        return Live().listCreatureChain;
    }

    // Text in the current language (Korean only when the language is Korean); "" when none.
    std::string GetLocalString(int id) const;
    std::string GetEnglishString(int id) const;

    // Forgets the catalogue and its ready bits (a new run; tests).
    static void Forget();

    // The tables live outside the component: records handed out stay valid when its object goes away,
    // and a rebuild keeps the previous tables alive for whoever still holds their records.
    struct Tables {
        std::unordered_map<int, ObjectSpec> dicObjectSpec;
        std::vector<Raw_CreatureChainSpec> listCreatureChain;
        std::unordered_map<int, HarvestBehaviourSpec> dicHarvestBehaviourSpec;
        std::unordered_map<int, SpawnBehaviourSpec> dicSpawnBehaviourSpec;
        std::unordered_map<int, ChargeBehaviourSpec> dicChargeBehaviourSpec;
        std::unordered_map<int, ConsumeSpec> dicConsumeSpec;
        std::unordered_map<int, HouseSpec> dicHouseSpec;
        std::unordered_map<int, NestSpec> dicNestSpec;
        std::unordered_map<int, EggMergeSpec> dicEggMergeSpec;
        std::unordered_map<int, ChestSpec> dicChestSpec;
        std::unordered_map<int, CreatureSpec> dicCreatureSpec;
        std::unordered_map<int, MissionSpec> dicMissionSpec;
        std::unordered_map<int, QuestSpec> dicQuestSpec;
        std::unordered_map<int, std::vector<QuestSpec*>> dicQuestSpecsByGroup;
        std::vector<QuestGroupCycleSpec> listQuestGroupCycle;
        std::vector<ManaStoneChestCycleSpec> listManaChestCycle;
        std::vector<ManaStoneChestSequenceSpec> listManaStoneSequence;
        std::unordered_map<int, StringTable> dicStringTable;
    };

  private:
    static Tables& Live();
    void SetReady(ReadyFlag flag);
    void BuildObjectSpecs(const RawDataContainer& raw);
    void BuildCreatureSpecs(const RawDataContainer& raw);
    void BuildMissionSpecs(const RawDataContainer& raw);
    void BuildQuestSpecs(const RawDataContainer& raw);

    static inline int readyFlag = 0;
};
