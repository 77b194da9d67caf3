#pragma once

#include <string>

#include "data/DataEnums.h"

struct Raw_CreatureChainSpec;
struct Raw_CreatureGeneralSpec;

// One creature: its chain row joined with its general row.
struct CreatureSpec {
    int chainID = 0;
    CreatureChainType chainType = CreatureChainType::NONE;
    int strIdChainName = 0;
    std::string skinName;
    int creatureID = 0;
    int level = 0;
    int rarity = 0;  // the general row's rarity is not carried over
    int strIdName = 0;
    int strIdDesc = 0;
    int maxStamina = 0;
    int initStamina = 0;
    int power = 0;
    float moveSpeed = 0.0f;
    float harvestSpeed = 0.0f;
    float recoverySpeed = 0.0f;
    bool isDimensionable = false;
    int dimensionPrice = 0;

    static CreatureSpec Parse(const Raw_CreatureChainSpec& rawChainSpec,
                              const Raw_CreatureGeneralSpec& rawSpec);
};
