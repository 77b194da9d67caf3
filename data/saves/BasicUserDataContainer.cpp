/*
 * Changes the player's balances and mission level through setters that store the value and then
 * run the matching notifier. The spend and earn methods check the amount, work out the new balance
 * and hand it to the setter, so listeners hear of those changes too. Nothing here marks the record
 * dirty or writes it; that is left to the caller.
 */
#include "data/saves/BasicUserDataContainer.h"

#include <fmt/format.h>

#include <limits>

#include "data/DataServices.h"
#include "data/saves/QuestEventRaiser.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace {

void RaiseQuestEvent(QuestType type) {
    DataServices::Quests().RaiseQuest(type);
}

// True tells the caller to stop. Without the check a negative spend would add: spending -5 from 10
// would leave 15.
bool RefuseNegative(int amount, const char* what) {
    if (amount >= 0) return false;
    engine::Log::Error(fmt::format("[Error] {}: negative amount {} refused", what, amount));
    return true;
}

int AddSaturating(int balance, int amount) {
    // Compares by subtracting from the limit, since adding first could overflow a signed int. This
    // needs amount >= 0, which the earn methods check beforehand. 2147483640 plus 10 gives
    // 2147483647.
    if (balance > std::numeric_limits<int>::max() - amount) return std::numeric_limits<int>::max();
    return balance + amount;
}

}  // namespace

void BasicUserDataContainer::SetCoin(int value) {
    if (value < 0) {
        engine::Log::Error(fmt::format("[Error] SetCoin: a balance of {} coins kept at 0", value));
        value = 0;
    }
    _coin = value;
    CoinNotifier();
}
void BasicUserDataContainer::SetPearl(int value) {
    _pearl = value;
    PearlNotifier();
}
void BasicUserDataContainer::SetDiamond(int value) {
    _diamond = value;
    DiamondNotifier();
}
void BasicUserDataContainer::SetMissionlevel(int value) {
    _missionlevel = value;
    MissionLevelNotifier();
}

int BasicUserDataContainer::SpendCoin(int amount) {
    // Both refusals return before the event, so a purchase that does not happen raises no quest
    // progress.
    if (RefuseNegative(amount, "SpendCoin") || _coin < amount) return _coin;
    RaiseQuestEvent(QuestType::SPEND_COIN);
    SetCoin(_coin - amount);
    return _coin;
}

int BasicUserDataContainer::SpendPearl(int amount) {
    if (RefuseNegative(amount, "SpendPearl") || _pearl < amount) return _pearl;
    RaiseQuestEvent(QuestType::SPEND_PEARL);
    SetPearl(_pearl - amount);
    return _pearl;
}

int BasicUserDataContainer::SpendDiamon(int amount) {
    if (RefuseNegative(amount, "SpendDiamon") || _diamond < amount) return _diamond;
    SetDiamond(_diamond - amount);
    return _diamond;
}

int BasicUserDataContainer::EarnCoin(int amount) {
    if (RefuseNegative(amount, "EarnCoin")) return _coin;
    SetCoin(AddSaturating(_coin, amount));
    return _coin;
}

int BasicUserDataContainer::EarnPearl(int amount) {
    if (RefuseNegative(amount, "EarnPearl")) return _pearl;
    SetPearl(AddSaturating(_pearl, amount));
    return _pearl;
}

int BasicUserDataContainer::EarnDiamon(int amount) {
    if (RefuseNegative(amount, "EarnDiamon")) return _diamond;
    SetDiamond(AddSaturating(_diamond, amount));
    return _diamond;
}

void BasicUserDataContainer::SetNewUserData() {
    newmembertime = engine::Clock::NowTicks();
    // Once this is saved, the next load does not set the install time again.
    isNewUser = false;
}

void BasicUserDataContainer::Reset() {
    isNewUser = true;
    level = 1;
    // Goes through the setters so that listeners show the reset values at once.
    SetMissionlevel(0);
    SetCoin(70);
    SetDiamond(0);
    SetPearl(0);
    bgmOn = true;
    sfxOn = true;
    playingTime = 0;
}

int BasicUserDataContainer::GetDaySinceInstall() const {
    int64_t since = newmembertime < 0 ? 0 : newmembertime;  // a damaged negative time must not overflow
    int64_t elapsed = engine::Clock::NowTicks() - since;
    // Whole days, rounded down: 47 hours after the start time gives 1.
    return static_cast<int>(elapsed / engine::Clock::TicksPerDay);
}
