#pragma once

#include <functional>

#include "data/DataEnums.h"
#include "data/saves/SaveRecords.h"
#include "engine/core/Event.h"

// "userdata": balances, mission level and the new-user set-up.
class BasicUserDataContainer : public BasicUserDataToSave {
  public:
    engine::Event<> CoinNotifier;
    engine::Event<> PearlNotifier;
    engine::Event<> DiamondNotifier;
    engine::Event<> MissionLevelNotifier;

    // Notifiers run after every write, also when the value does not change.
    int coin() const { return _coin; }
    void SetCoin(int value);
    int pearl() const { return _pearl; }
    void SetPearl(int value);
    int diamond() const { return _diamond; }
    void SetDiamond(int value);
    int missionlevel() const { return _missionlevel; }
    void SetMissionlevel(int value);

    bool IsEnoughToSpendCoin(int amount) const { return _coin >= amount; }
    bool IsEnoughToSpendPearl(int amount) const { return _pearl >= amount; }
    bool IsEnoughToSpendDiamon(int amount) const { return _diamond >= amount; }

    // Too little: the balance is returned unchanged. Otherwise the quest event is raised first, then
    // the balance lowered. A negative amount is refused.
    int SpendCoin(int amount);
    int SpendPearl(int amount);
    int SpendDiamon(int amount);
    // Adds, saturating at the largest int; a negative amount is refused.
    int EarnCoin(int amount);
    int EarnPearl(int amount);
    int EarnDiamon(int amount);

    void SetNewUserData();
    void Reset() override;
    int GetDaySinceInstall() const;
};
