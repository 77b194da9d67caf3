/*
 * Checks the number of free creatures at a fixed interval and moves it towards the maximum by at
 * most one request per round.
 */
#include "creatures/WaitingManager.h"

#include <vector>

#include "board/Camp.h"
#include "board/engine/CampEngine.h"
#include "creatures/DragonBase.h"
#include "creatures/DragonManager.h"
#include "data/GameConst.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

// The stored handle keeps a repeated call from starting a second timer.
void WaitingManager::Initialize() {
    if (timer_) return;
    timer_ = StartCoroutine(WaitingTimer());
}

void WaitingManager::WaitingRound(Camp* camp) {
    std::vector<DragonBase*> free;
    if (!DragonManager::Instance().TryGetActivateCreatureList(free) || free.empty()) {
        engine::Log::Info("TryGetActivateCreatureList fail");
        return;
    }
    const int count = static_cast<int>(free.size());
    // Above the maximum, one random free creature is told to wait; below it, the camp is asked to
    // release one. At exactly the maximum nothing happens.
    if (count > GameConst::MAXIMUM_ACTIVATE_CREATURE_COUNT) {
        free[static_cast<size_t>(engine::Random::Range(0, count))]->OrderWaiting();
    } else if (count < GameConst::MAXIMUM_ACTIVATE_CREATURE_COUNT && camp) {
        camp->StopWaitingHighestLVCreature();
    }
}

engine::Routine WaitingManager::WaitingTimer() {
    engine::WaitForSeconds wait{GameConst::WAITING_CHECK_INTERVAL};
    while (true) {
        co_await wait;
        WaitingRound(CampEngine::ActiveCamp());
    }
}
