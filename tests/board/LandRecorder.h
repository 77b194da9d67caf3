#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/BoardReports.h"
#include "board/BoardServices.h"
#include "board/HudService.h"
#include "board/LandService.h"

namespace boardtest {

// Records what the land hands to the pieces above it and answers from its fields. Gauges wait for
// FinishGauges while holdGauges is set, else finish at once; the rest of the interface is the null one.
class LandRecorder : public LandService, public NullHudService, public BoardReports {
  public:
    E_WEATHER season = E_WEATHER::SUMMER;
    std::optional<int> power;  // no limit when empty
    bool holdGauges = true;

    std::vector<int> gaugeValues;
    std::vector<std::weak_ptr<HealGaugeListener>> pendingGauges;
    std::vector<std::string> events;
    std::vector<QuestType> quests;
    std::vector<int> unlocked;
    std::vector<int> unlockStarted;
    int immune = 0;
    int missionChecks = 0;

    // Installs the recorder as the land, the gauges and the reports of the current services.
    static std::shared_ptr<LandRecorder> Install() {
        auto recorder = std::make_shared<LandRecorder>();
        BoardServices& services = BoardServices::Current();
        services.SetLand(recorder);
        services.SetHud(recorder);
        services.SetReports(recorder);
        return recorder;
    }

    void FinishGauges() {
        auto pending = std::move(pendingGauges);
        pendingGauges.clear();
        for (auto& listener : pending)
            if (auto told = listener.lock()) told->OnHealGaugeFilled();
    }

    E_WEATHER CurrentWhether() override { return season; }
    void StartImmuneEffect(CampCell&) override { ++immune; }
    void RaiseQuest(QuestType type) override { quests.push_back(type); }
    bool IsAreaUnlocked(int areaid) override {
        return std::find(unlocked.begin(), unlocked.end(), areaid) != unlocked.end();
    }
    void RecordAreaUnlocked(int areaid) override { unlocked.push_back(areaid); }
    void StartAreaUnlock(int areaid) override { unlockStarted.push_back(areaid); }
    void ActivateChestIsland() override { events.push_back("chestIsland"); }
    void CheckMissionIslandComplete(Camp&) override { ++missionChecks; }
    bool HasPowerFor(int requirement) override { return !power || *power >= requirement; }

    void PlayGaugeHeal(CampCell&, int value, std::weak_ptr<HealGaugeListener> listener) override {
        gaugeValues.push_back(value);
        if (holdGauges)
            pendingGauges.push_back(std::move(listener));
        else if (auto told = listener.lock())
            told->OnHealGaugeFilled();
    }

    void DeadLandHealed(bool isMissionCell, bool byMerge) override {
        events.push_back(std::string("healed:") + (isMissionCell ? "mission" : "land") +
                         (byMerge ? ":merge" : ":orb"));
    }
    void KeyBehaviour(std::string_view behaviour) override { events.emplace_back(behaviour); }
    void AreaUnlocked(int areaid) override { events.push_back("areaUnlock:" + std::to_string(areaid)); }
};

}  // namespace boardtest
