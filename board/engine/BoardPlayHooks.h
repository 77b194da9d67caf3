#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace engine {
class Collider2D;
}
class Bubble;
class Camp;
class CampCell;
class CampObjectBase;
class DragonBase;

// Where merging and the board's input reach the pieces that come with later work: the creatures, the
// description bar, the board skills, the tutorial, the missions and the chest island. Each piece fills its
// members when it starts. An empty member does nothing and answers neutrally; where an empty member would
// lose an object (a creature that cannot hatch), the board refuses the action instead.
struct BoardPlayHooks {
    struct Skills {
        // The heal orbs of a bonus: `times` heal skills from the cell.
        std::function<void(Camp&, CampCell& from, int amount, int splitCount)> addClarifySkill;
        // Effects of a refusal; without them the board shows its own pooled effect.
        std::function<void(CampObjectBase&)> noMoreDragonEffect;
        std::function<void(engine::Vector3 world)> notEnoughCellEffect;
    };
    struct Tutorial {
        // A TreeOfLife of level 2 made by a merge while the mission level is 5.
        std::function<void(CampObjectBase&)> firstOrbFlowerLevel2;
    };
    struct Missions {
        // A merge left an object of this chain and level on its drop cell.
        std::function<void(Camp&, int chainType, int level)> checkCompleteByMerge;
        // The player's current mission level.
        std::function<int()> missionLevel;
    };
    struct ChestIsland {
        std::function<void()> onClick;
    };

    Skills skills;
    Tutorial tutorial;
    Missions missions;
    ChestIsland chestIsland;

    static BoardPlayHooks& Instance() {
        static BoardPlayHooks hooks;
        return hooks;
    }
    static void Reset() { Instance() = BoardPlayHooks{}; }
};
