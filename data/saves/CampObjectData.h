#pragma once

#include <cstdint>
#include <vector>

struct ObjectSpec;

// Saved record of one board object ("campobj"), shared with the object it describes.

struct CampObjectHarvestData {
    int remainHarvestCount = 0;
};

struct CampObjectChargeData {
    std::vector<int> chargedItems;  // exactly {-1}: fill up when the object spawns
    int remainChargeableCount = 0;
    int64_t chargeStarTime = 0;
};

struct CampObjectSpawnData {
    int remainSpawnCount = 0;  // INT32_MIN: not set yet, taken from the design row at spawn
};

struct CampObjectConsumeData {
    int remainConsumeCount = 0;
};

struct CampObjectQuestData {
    int qid = 0;
    int progress = 0;
};

struct CampObjectData {
    static constexpr int SPAWN_COUNT_NOT_SET = INT32_MIN;
    static constexpr int CHARGE_FILL_ON_SPAWN = -1;
    // Off the board: an object read with this position goes into a bubble.
    static constexpr int NO_POSITION = -1;

    int uid = 0;
    int objectID = 0;
    int x = 0;
    int y = 0;
    bool locked = false;
    CampObjectHarvestData harvestData;
    CampObjectChargeData chargeData;
    CampObjectSpawnData spawnData;
    CampObjectConsumeData consumeData;
    CampObjectQuestData questData;

    CampObjectData() = default;
    // A new object of that design record. A behaviour the record claims but the catalogue lacks is left
    // out, and the record's flag for it is cleared.
    explicit CampObjectData(ObjectSpec& spec);
};
