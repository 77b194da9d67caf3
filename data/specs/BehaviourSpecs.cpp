#include "data/specs/BehaviourSpecs.h"

#include <fmt/format.h>

#include <string_view>

#include "data/tables/RawRows.h"
#include "engine/core/Log.h"

namespace {

// The error text has {0} for the id and {1} for the dice text.
void ParseDice(const std::string& text, Dice& dice, int id, std::string_view error) {
    if (!Dice::TryParse(text, dice)) engine::Log::Error(fmt::format(fmt::runtime(error), id, text));
}

std::string DiceRefusal(const Dice& dice) {
    if (dice.listRates.empty()) return "its result is empty";
    if (!dice.CanYield([](int id) { return id > 0; })) return "its result can roll no object id";
    return {};
}

std::string TimeRefusal(std::string_view what, int minTime, int maxTime) {
    if (minTime > 0 && maxTime > 0) return {};
    return fmt::format("{} {} to {} is not above 0", what, minTime, maxTime);
}

}  // namespace

std::string SpawnBehaviourSpec::Refusal() const {
    std::string why = TimeRefusal("its wait", minTime, maxTime);
    return why.empty() ? DiceRefusal(diceResult) : why;
}

std::string HarvestBehaviourSpec::Refusal() const {
    if (!(harvestTime > 0.0f)) return fmt::format("its harvest time {} is not above 0", harvestTime);
    return DiceRefusal(diceResult);
}

std::string ChargeBehaviourSpec::Refusal() const {
    std::string why = TimeRefusal("its interval", minTime, maxTime);
    return why.empty() ? DiceRefusal(diceResult) : why;
}

SpawnBehaviourSpec SpawnBehaviourSpec::Parse(const Raw_ObjectSpawnSpec& rawData) {
    SpawnBehaviourSpec spec;
    spec.objectID = rawData.objID;
    spec.minTime = rawData.minTime;
    spec.maxTime = rawData.maxTime;
    spec.limit = rawData.spawnLimit;
    ParseDice(rawData.result, spec.diceResult, spec.objectID,
              "[Error] SpawnBehaviourSpec 확률주사위 구성 실패 {0} - {1}");
    return spec;
}

HarvestBehaviourSpec HarvestBehaviourSpec::Parse(const Raw_ObjectHarvestSpec& rawData) {
    HarvestBehaviourSpec spec;
    spec.objectID = rawData.objID;
    spec.concurrentHarvestCount = rawData.concurrentHarvestCnt;
    spec.cooltime = rawData.cooltime;
    spec.harvestTime = rawData.harvestTime;
    spec.limit = rawData.harvestLimit;
    ParseDice(rawData.result, spec.diceResult, spec.objectID,
              "[Error] HarvestBehaviourSpec 확률주사위 구성 실패 {0} - {1}");
    return spec;
}

ChargeBehaviourSpec ChargeBehaviourSpec::Parse(const Raw_ObjectTapSpec& rawData) {
    ChargeBehaviourSpec spec;
    spec.objectID = rawData.objID;
    spec.maxChargeCount = rawData.maxChargeCount;
    spec.minTime = rawData.minTime;
    spec.maxTime = rawData.maxTime;
    spec.limit = rawData.tapLimit;
    ParseDice(rawData.result, spec.diceResult, spec.objectID,
              "[Error] ChargeBehaviourSpec의 확률주사위 구성 실패 {0} - {1}");
    return spec;
}

ConsumeSpec ConsumeSpec::Parse(const Raw_ObjectConsumeSpec& rawData) {
    ConsumeSpec spec;
    spec.objectID = rawData.objID;
    spec.amount = rawData.amount;
    spec.splitCount = rawData.orbSplitCount;
    return spec;
}

HouseSpec HouseSpec::Parse(const Raw_HouseSpec& rawData) {
    HouseSpec spec;
    spec.objectID = rawData.objID;
    spec.bonusStat = rawData.bonusStat;
    return spec;
}

NestSpec NestSpec::Parse(const Raw_NestSpec& rawData) {
    NestSpec spec;
    spec.objectID = rawData.objID;
    ParseDice(rawData.eggCountRate, spec.diceEggCount, spec.objectID,
              "[Error] NestSpec 알 갯수 확률 주사위 구성 실패  {0} - {1}");
    ParseDice(rawData.result, spec.diceEggResult, spec.objectID,
              "[Error] NestSpec 확률주사위 구성 실패 {0} - {1}");
    return spec;
}

EggMergeSpec EggMergeSpec::Parse(const Raw_EggMergeSpec& rawData) {
    EggMergeSpec spec;
    spec.objectID = rawData.objID;
    ParseDice(rawData.result, spec.diceResult, spec.objectID,
              "[Error] EggMergeSpec 확률주사위 구성 실패 {0} - {1}");
    return spec;
}

ChestSpec ChestSpec::Parse(const Raw_ChestSpec& rawData) {
    ChestSpec spec;
    spec.objectID = rawData.chestID;
    spec.chestType = static_cast<ChestType>(rawData.category);
    spec.unlockCurrencyType = static_cast<CurrencyType>(rawData.unlockCurrencyType);
    spec.unlockPrice = rawData.unlockPrice;
    spec.fixedCount = rawData.fixedCount;
    ParseDice(rawData.fixedResult, spec.diceFixed, spec.objectID,
              "[Error] ChestSpec 고정 보상 확률주사위 구성 실패 {0} - {1}");
    spec.isRandomChest = rawData.isRandom;
    spec.minCount = rawData.minCount;
    spec.maxCount = rawData.maxCount;
    ParseDice(rawData.result, spec.diceResult, spec.objectID,
              "[Error] ChestSpec 랜듬 보상 확률주사위 구성 실패 {0} - {1}");
    return spec;
}
