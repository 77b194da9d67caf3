#pragma once

#include <vector>

#include "data/specs/MissionSpec.h"

class Camp;
class CampCell;
class CampEngine;
class CampObjectBase;
struct CampMissionData;

// The island of one mission: its design row, its record in "campdata" and its cells in design order.
class MissionIsland {
  public:
    MissionIsland(CampEngine* engine_, Camp* camp_) : engine(engine_), camp(camp_) {}

    CampEngine* engine = nullptr;
    Camp* camp = nullptr;
    int uid = 0;
    MissionSpec specdata_;
    CampMissionData* userdata = nullptr;
    std::vector<CampCell*> cells;
    std::vector<CampCell*> dealcells;
    bool _bAlreadyCleared = false;

    // False once cleared; else true when no island cell needs heal.
    bool CheckCleared() const;
    // Hands the island to the reward skill, once; `report` sends the level-clear report.
    void Clear(bool report = true);
    // Removes the cell records (in memory; the caller writes the files), terminates the objects on the
    // cells and puts the cells back to the closed land they were before the island rose.
    void Delete();
    // Removes the mission record (in memory).
    void Destroy();
    void SetCleared() {}

    // The objects standing on the island, each once, in cell order.
    std::vector<CampObjectBase*> CollectObjects() const;

    static constexpr int REWARD_MIN_UID = 5;

  private:
    void ResetCell(CampCell& cell, bool resetCompleteDead);
};
