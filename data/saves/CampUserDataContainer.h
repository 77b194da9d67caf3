#pragma once

#include <functional>

#include "data/saves/SaveRecords.h"
#include "engine/core/Event.h"

// "campdata": the open cells, the open missions and the unlocked areas.
class CampUserDataContainer : public CampUserDataToSave {
  public:
    static constexpr int USER_CAMP_UID = 0;

    engine::Event<> AreaUnlockNotifier;

    // A new player: analytics' island size is set, then the closed cells are seeded from the land layout.
    void SetNewUserData();
    void SetIteration8TesT();
    void Reset() override;

    CampCellData& AllocCampCellData();
    // Removes that very record (not one equal to it).
    void DeallocCampCell(const CampCellData& data, bool savetofile);
    CampMissionData& AllocMissionData();
    void DeallocMissionData(const CampMissionData& data);
    CampMissionData* GetMissionData(int level);

    bool IsAreadAreaUnlocked(int areaid) const;
    void AddUnlockAreaData(int areaid);
    // Cells the player's land has opened: neither mission cells nor the seeded closed cells.
    int GetUnlockCellCount() const;
};
