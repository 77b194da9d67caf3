/*
 * Spends the chest island's mana and steps its chest cycle.
 */
#include "data/saves/UserBehaviourRecords.h"

#include "data/specs/SpecManager.h"

int ChestIslandData::SpendManaToChest(int amount) {
    if (earnedMana >= amount) earnedMana -= amount;
    return earnedMana;
}

int ChestIslandData::GetNextChestCycleID() {
    chestCycleIndex += 1;
    SpecManager* specs = SpecManager::Instance();
    if (specs && chestCycleIndex <= specs->GetChestCycleCount()) return chestCycleIndex;
    // With 3 cycles the ids go 1, 2, 3, 1; without a SpecManager the result is always 1.
    chestCycleIndex = 1;
    return 1;
}
