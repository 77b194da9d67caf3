#pragma once

#include <cstdint>
#include <vector>

// Saved records of "userbehaviour".

struct QuestProgress {
    int targetID = 0;
    int questLevel = 0;
};

struct QuestTypeProgress {
    int questType = 0;
    std::vector<QuestProgress> listProgress;
};

struct ChestIslandData {
    static constexpr int64_t NEVER_EARNED = INT64_MIN;

    bool activated = false;
    int chestCycleIndex = 0;
    int currentManaReqSequence = 1;
    int currentChestID = 0;
    int reqMana = 0;
    int earnedMana = 0;
    int64_t dtLastEarnedTime = NEVER_EARNED;

    bool IsEnoughMana(int amount) const { return earnedMana >= amount; }
    // Lowers the mana when there is enough; returns what is left.
    int SpendManaToChest(int amount);
    // Chest cycle ids run 1..count of the catalogue's chest cycle, then start over at 1.
    int GetNextChestCycleID();
};
