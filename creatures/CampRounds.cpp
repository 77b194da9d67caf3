/*
 * Waits before each round, the first included, and passes whatever ActiveCamp returns.
 */
#include "creatures/CampRounds.h"

#include "board/engine/CampEngine.h"

engine::Routine CampRounds::Every(float seconds, Round round) {
    engine::WaitForSeconds wait{seconds};
    while (true) {
        co_await wait;
        round(CampEngine::ActiveCamp());
    }
}
