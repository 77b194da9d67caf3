/*
 * Joins an object's general row with its chain row and turns the comma-separated bonus and chest
 * texts into dice. Parse works on a local record and hands it over only at the end, so a refused
 * row leaves the caller's record untouched.
 */
#include "data/specs/ObjectSpec.h"

#include "data/Utils.h"
#include "data/tables/RawRows.h"
#include "data/tables/TextParse.h"

namespace {

// "a,b,c": the i-th weight is the chance of i bonus objects; empty: never a bonus.
bool BuildBonusDice(const std::string& bonusRate, Dice& dice) {
    // "70,20,10" becomes weight 70 for 0 bonus objects, 20 for 1 and 10 for 2. A part's position
    // is its meaning, so index rises with each part.
    dice = Dice();
    // A single face of value 0 makes every roll yield no bonus, where an empty dice would have no
    // face to roll.
    if (bonusRate.empty()) return dice.AddDiceRate(DiceFaceInfo(1, 0));
    int index = 0;
    for (std::string_view part : SplitKeepEmpty(bonusRate, ',')) {
        int rate = 0;
        if (!TryParseInt32(part, rate)) return false;
        if (!dice.AddDiceRate(DiceFaceInfo(rate, index))) return false;
        ++index;
    }
    return true;
}

// "id,id,...": each listed chest equally likely; empty: no chest.
bool BuildChestDice(const std::string& chestId, Dice& dice) {
    dice = Dice();
    if (chestId.empty()) return true;
    for (std::string_view part : SplitKeepEmpty(chestId, ',')) {
        int id = 0;
        if (!TryParseInt32(part, id)) return false;
        // Equal weights of 1: "501,502" gives each chest one chance in two.
        if (!dice.AddDiceRate(DiceFaceInfo(1, id))) return false;
    }
    return true;
}

}  // namespace

bool ObjectSpec::Parse(const Raw_ChainSpec& rawChain, const Raw_ObjectGeneralSpec& rawObj, ObjectSpec& out) {
    ObjectSpec spec;
    spec.chainID = rawChain.chainID;
    spec.totalChainCount = rawChain.totalChainCount;
    spec.isShowChainList = rawChain.showChainList;
    spec.strIdChainName = rawChain.strIdChainName;
    spec.skinName = rawChain.skinName;
    spec.chainType = static_cast<ObjectChainType>(rawChain.chainID);

    spec.objectID = rawObj.objID;
    // The last two digits of the id are the level: 1203 gives level 3.
    spec.level = rawObj.objID % 100;
    spec.strIdObjName = rawObj.strIdObjName;
    spec.strIdObjDesc = rawObj.strIdDesc;
    spec.strIdLevel = rawObj.strIdObjectLvName;
    spec.rarity = rawObj.rarity;
    spec.sizeType = static_cast<SizeType>(rawObj.sizeType);
    spec.mergeResultObjectID = rawObj.mergeResult;

    if (!BuildBonusDice(rawObj.bonusRate, spec.diceMergeBonus)) return false;
    // The return value is not used: a bonusResult that does not parse does not refuse the row,
    // unlike bonusRate above.
    Dice::TryParse(rawObj.bonusResult, spec.diceMergeBonusResult);

    spec.extraRewardObjID = rawObj.extraReward;
    spec.price = rawObj.sellPrice;
    spec.isNeedConfirmToSell = rawObj.sellConfirm;
    spec.dimensionPrice = rawObj.dimensionPrice;
    spec.isDimensionable = rawObj.dimensionable;
    // The consume type comes from the chain row, so objects of one chain share it.
    spec.consumeType = Utils::IntToConsumeType(rawChain.consumeType);
    spec.isHarvestable = rawObj.harvestable;
    spec.isChargable = rawObj.farmable;
    spec.isSpawnable = rawObj.spawnable;

    if (!BuildChestDice(rawObj.chestId, spec.chestID)) return false;
    out = std::move(spec);
    return true;
}
