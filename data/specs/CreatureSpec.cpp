/*
 * Joins a creature's general row with its chain row into one flat record. The caller has to pass
 * the matching chain row, since the pairing is not checked here.
 */
#include "data/specs/CreatureSpec.h"

#include "data/tables/RawRows.h"

CreatureSpec CreatureSpec::Parse(const Raw_CreatureChainSpec& rawChainSpec,
                                 const Raw_CreatureGeneralSpec& rawSpec) {
    CreatureSpec spec;
    spec.chainID = rawChainSpec.chainID;
    // The chain id doubles as the enum value and is cast unchecked, so an id without an enumerator
    // is kept as it is.
    spec.chainType = static_cast<CreatureChainType>(rawChainSpec.chainID);
    spec.strIdChainName = rawChainSpec.strIdChainName;
    spec.skinName = rawChainSpec.skinName;
    spec.creatureID = rawSpec.creatureID;
    // The last two digits of the id are the level: 1203 gives level 3.
    spec.level = rawSpec.creatureID % 100;
    spec.strIdName = rawSpec.strIdName;
    spec.strIdDesc = rawSpec.strIdDesc;
    spec.maxStamina = rawSpec.maxStamina;
    spec.initStamina = rawSpec.initStamina;
    spec.power = rawSpec.power;
    spec.moveSpeed = rawSpec.moveSpeed;
    spec.harvestSpeed = rawSpec.harvestSpeed;
    spec.recoverySpeed = rawSpec.recoverySpeed;
    spec.isDimensionable = rawSpec.dimensionable;
    spec.dimensionPrice = rawSpec.dimensionPrice;
    return spec;
}
