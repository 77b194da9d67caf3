#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"

class Camp;
class CampCell;
class CampEngine;
class CampObjectBase;
struct CampDragonData;

// Where the board engine reaches the managers that sit above it. Each manager fills its own struct when it
// starts; an empty member does nothing and answers neutrally, and the board still builds, saves and reloads.
struct CampEngineSeams {
    // Merge guides: cancelling them on suspension, and the nothing-to-merge check of the lobby start.
    struct Merge {
        std::function<void(CampEngine&)> cancelGuide;
        std::function<void(CampEngine&)> checkFTUEBehaviorsNothingToMerge;
    };
    // Bubbles. Without a bubble manager a wrapped object keeps its saved record as it is (x, y untouched).
    struct Bubbles {
        std::function<void()> initialize;
        // Wraps the objects into ceil(n / capacity) bubbles, dealt in turn, scattered around the position.
        std::function<void(std::vector<CampObjectBase*>&, engine::Vector3 position, float radius)>
            wrapAndSpawn;
    };
    struct Skills {
        std::function<void()> init;
        std::function<void(float dt)> updateMe;
        // A pooled effect shown for some seconds at a cell.
        std::function<void(const char* resourceName, float seconds, CampCell&)> addCampFX;
    };
    struct Quests {
        std::function<void()> initialize;
    };
    // The mission cycle of the board.
    struct Missions {
        // The board engine is going: nothing may keep its board.
        std::function<void(CampEngine&)> boardDestroyed;
        std::function<void(Camp&, int level)> initMission;
        std::function<void(Camp&, int level)> loadMission;
        // Seconds until the next island opens; 0 when none waits.
        std::function<float()> remainedTimeForNextMissionOpen;
        // Developer operations.
        std::function<void(Camp&)> startTestMission;
        std::function<void(Camp&)> debugDeleteCurrentMissionAndShowNextMission;
        std::function<void(Camp&)> testMissionDelayTimeToFive;
    };
    // The creature roster and the creature factory.
    struct Creatures {
        std::function<void()> init;
        std::function<void()> initializeFactory;
        // Makes the creature of a saved record at a world position; false when none can be made.
        std::function<bool(CampDragonData&, engine::Vector3 position)> makeCreature;
        std::function<void()> activateAllCreatures;
        // A mission is cleared or the next island opens: every sleeping creature wakes rested.
        std::function<void()> wakeAllDragonUp;
        // The roster's total power and its change notification; power 0 without a roster.
        std::function<int()> totalPower;
        std::function<void(std::function<void()>)> subscribeTotalPowerChanged;
        std::function<void(int creatureID)> testAddCreature;
    };
    struct Tutorial {
        std::function<void(CampEngine&)> init;
    };
    struct Weather {
        std::function<void()> init;
        std::function<void(Camp&)> setCamp;
        std::function<void(float dt)> updateMe;
    };
    struct AutoHarvest {
        std::function<void()> initialize;
    };
    struct Waiting {
        std::function<void()> initialize;
    };
    struct ChestIsland {
        std::function<void()> initialize;
    };
    // Art the content makes from the design data, before the asset registry loads its lists.
    struct Content {
        std::function<void()> prepareAssets;
    };

    Merge merge;
    Bubbles bubbles;
    Skills skills;
    Quests quests;
    Missions missions;
    Creatures creatures;
    Tutorial tutorial;
    Weather weather;
    AutoHarvest autoHarvest;
    Waiting waiting;
    ChestIsland chestIsland;
    Content content;

    static CampEngineSeams& Instance() {
        static CampEngineSeams seams;
        return seams;
    }
    static void Reset() { Instance() = CampEngineSeams{}; }
};
