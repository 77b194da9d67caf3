/*
 * Runs a repeating harvest round on the active camp through CampRounds::Every. A round counts the
 * empty cells, asks DragonManager for an idle creature and gives it the order; whichever step
 * fails, the round ends with a log line and the next interval tries again.
 */
#include "creatures/AutoHarvestManager.h"

#include <fmt/format.h>

#include "board/Camp.h"
#include "creatures/CampRounds.h"
#include "creatures/DragonBase.h"
#include "creatures/DragonManager.h"
#include "data/GameConst.h"
#include "engine/core/Log.h"

void AutoHarvestManager::Initialize() {
    // Guards against two timers, which would double the number of rounds.
    if (timer_) return;
    timer_ = StartCoroutine(AutoHarvestTimer());
}

void AutoHarvestManager::HarvestRound(Camp* camp) {
    if (!camp) return;
    const int empty = camp->GetEmptyCellCount();
    // Exactly the minimum number of empty cells is enough.
    if (empty < GameConst::AUTO_HARVEST_MINIMUM_CELL) {
        engine::Log::Warning(
            fmt::format("[AutoHavestTimer] Empty:{} vs {}", empty, GameConst::AUTO_HARVEST_MINIMUM_CELL));
        return;
    }
    DragonBase* creature = nullptr;
    if (!DragonManager::Instance().TryGetIdleCreature(true, creature) || !creature) {
        engine::Log::Warning("[AutoHavestTimer] Can't Find Auto Harvest Creature");
        return;
    }
    engine::Log::Warning(creature->OrderAutoHarvest() ? "[AutoHavestTimer] Success"
                                                      : "[AutoHavestTimer] Fail");
}

engine::Routine AutoHarvestManager::AutoHarvestTimer() {
    return CampRounds::Every(GameConst::AUTO_HARVEST_INTERVAL, &HarvestRound);
}
