#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"

class Camp;
class CampCell;
class CampEngine;
class CampObjectBase;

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
    struct Tutorial {
        std::function<void(CampEngine&)> init;
    };
    struct Weather {
        std::function<void()> init;
        std::function<void(Camp&)> setCamp;
        std::function<void(float dt)> updateMe;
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
    Tutorial tutorial;
    Weather weather;
    ChestIsland chestIsland;
    Content content;

    static CampEngineSeams& Instance() {
        static CampEngineSeams seams;
        return seams;
    }
    static void Reset() { Instance() = CampEngineSeams{}; }
};
