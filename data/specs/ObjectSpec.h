#pragma once

#include <string>

#include "data/DataEnums.h"
#include "data/Dice.h"

struct Raw_ChainSpec;
struct Raw_ObjectGeneralSpec;

// One board object: its chain row joined with its general row.
struct ObjectSpec {
    int chainID = 0;
    int totalChainCount = 0;
    bool isShowChainList = false;
    int strIdChainName = 0;
    std::string skinName;
    ObjectChainType chainType = ObjectChainType::NONE;
    int tapActionType = 0;
    int objectID = 0;
    int level = 0;
    int strIdObjName = 0;
    int strIdObjDesc = 0;
    int strIdLevel = 0;
    int rarity = 0;
    SizeType sizeType = static_cast<SizeType>(0);
    int mergeResultObjectID = 0;
    Dice diceMergeBonus;
    Dice diceMergeBonusResult;
    int extraRewardObjID = 0;
    int price = 0;
    bool isNeedConfirmToSell = false;
    bool isDimensionable = false;
    int dimensionPrice = 0;
    ConsumeType consumeType = ConsumeType::NONE;
    bool isHarvestable = false;
    bool isChargable = false;
    bool isSpawnable = false;
    Dice chestID;

    // False (no record) when a part of bonusRate or chestId is not an integer, or a bonus weight is
    // refused by the dice.
    static bool Parse(const Raw_ChainSpec& rawChain, const Raw_ObjectGeneralSpec& rawObj, ObjectSpec& out);
};
