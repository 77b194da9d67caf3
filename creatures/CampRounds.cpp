#include "creatures/CampRounds.h"

#include "board/objects/CampObjectHooks.h"
#include "creatures/DragonManager.h"

engine::Routine CampRounds::Every(float seconds, Round round) {
    engine::WaitForSeconds wait{seconds};
    while (true) {
        co_await wait;
        round(ActiveCamp());
    }
}

Camp* CampRounds::ActiveCamp() {
    if (auto& active = CampObjectHooks::Instance().activeCamp)
        if (Camp* camp = active()) return camp;
    return DragonManager::Instance()._camp;
}
