/*
 * Answers the analytics by forwarding each call to the DragonManager singleton, holding no state
 * of its own.
 */
#include "creatures/RosterCreatureFacts.h"

#include "creatures/DragonManager.h"

int RosterCreatureFacts::TotalPower() {
    return DragonManager::Instance().totalpower;
}

int RosterCreatureFacts::Count() {
    return DragonManager::Instance().CountDragon();
}

void RosterCreatureFacts::HandlePauseTime() {
    DragonManager::Instance().HandlePauseTime();
}
