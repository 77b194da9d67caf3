#pragma once

#include <functional>
#include <string_view>

#include "board/E_WHETHER.h"
#include "data/DataEnums.h"

class CampCell;
class Camp;
namespace engine {
class GameObject;
}

// Where the land state reaches pieces above the board (gauges, skills, quests, analytics, the chest island).
// The higher pieces register here; an empty hook does nothing, and an empty gauge finishes at once.
struct CampLandHooks {
    std::function<E_WHETHER()> currentWhether;  // summer when none is registered
    std::function<void(CampCell&, int value, std::function<void()> onComplete)> playGaugeHeal;
    std::function<void(CampCell&)> startImmuneEffect;
    std::function<void(bool isMissionCell, bool byMerge)> deadLandHealed;
    std::function<void(QuestType)> raiseQuest;
    std::function<void(std::string_view behaviour)> reportKeyBehaviour;
    std::function<bool(int areaid)> isAreaUnlocked;
    std::function<void(int areaid)> recordAreaUnlocked;
    std::function<void(int areaid)> startAreaUnlock;
    std::function<void(int areaid)> areaUnlockEvent;
    std::function<void()> activateChestIsland;
    std::function<void(Camp&)> checkMissionIslandComplete;
    // The creature power now; an area button tapped after the power fell short does nothing.
    std::function<int()> currentPower;
    // The land view took a cell's heal gauge or an area's unlock gauge; the gauge's owner dresses it.
    std::function<void(const CampCell&, engine::GameObject& gauge)> healGaugeShown;
    std::function<void(int current, int required, engine::GameObject& gauge)> areaGaugeShown;

    static CampLandHooks& Instance() {
        static CampLandHooks hooks;
        return hooks;
    }
    static void Reset() { Instance() = CampLandHooks{}; }
};
