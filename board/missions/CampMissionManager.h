#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class Camp;
class CampCell;
class CampEngine;
class MissionIsland;
enum class E_Mission : int;

// The mission cycle of the board: an island rises, is cleared by its rule, plays its reward, sinks, and
// the next rises after its delay, also across restarts. The mission level ("userdata") and the island's
// records ("campdata", "campobj") are written in an order that a reload can always make consistent.
class CampMissionManager {
  public:
    static CampMissionManager& Instance();
    // Forgets the island and every pending call (a new board, a test).
    void Reset();
    // Forgets the island of a board engine that goes, and the skills of the board when no other engine
    // stays.
    void OnBoardDestroyed(CampEngine& engine);

    void InitMission(Camp& camp, int level);
    void LoadMission(Camp& camp, int level);
    void CompleteRaisingMissionIsland(Camp& camp);
    void NextMissionTimerDone(Camp& camp);
    // The delay counts running time; after time in the background it is set again from "nmot".
    void OnApplicationResume(Camp& camp);
    // Asked when the app comes back from the background: the wait follows "nmot" again. Seconds until the
    // next island opens; 0 while one stands.
    float RemainedTimeForNextMissionOpen();
    void CheckMissionIslandCompleteByMerge(Camp& camp, int chainType, int level);
    void CheckMissionIslandComplete(Camp& camp);
    void DeleteMission(Camp& camp, int uid);
    void PrepareForNextMissionIsland(Camp& camp);

    // Developer operations.
    void StartTestMission(Camp& camp);
    void DebugDeleteCurrentMissionAndShowNextMission(Camp& camp);
    void TestNextMissionDelay(Camp& camp);

    // Seconds of the wait before the island of mission level L (after the increment) rises.
    static int GetNextMissionDelay(int level);
    // Seconds the board stays held while an island of n cells rises: 3 s, or until the last cell is up.
    static float RaiseHoldSeconds(int cellCount);
    // An island rises, or is about to (its wait is the short one after a clear).
    bool IsRisingSoon() const { return rising_ || shortWait_; }
    // Seconds from the start of a rise until its last cell is up.
    static float LastCellUpSeconds(int cellCount);
    // Where the camera looks while an island rises.
    static engine::Vector2 IslandFocus(const std::vector<CampCell*>& cells);

    static void ShowMissionResultEffect(Camp& camp);
    static void PlayMissionCloud(Camp& camp, std::string_view state);

    MissionIsland* Island() const { return island_.get(); }

    static constexpr int TEST_MISSION = -999;
    static constexpr float RAISE_HOLD_SECONDS = 3.0f;
    static constexpr float RAISE_SPREAD_SECONDS = 2.0f;
    static constexpr float BANNER_SECONDS = 2.5f;
    static constexpr int SHORT_WAIT_SECONDS = 1;

    // A restored island whose clear rule already holds: a clear recorded before its reward, the goal
    // object standing on it (islands 1 to 3), or no cell left to heal (the later ones).
    static bool RestoredIslandCleared(const MissionIsland& island);

  private:
    // Mends what a kill between two file writes left: a newer mission record than the level (the level
    // follows it), older ones (removed with their cells), cells of no mission (removed).
    // A saved level past the design data's missions: the highest saved island within them, else the last
    // mission (one log line).
    static void ClampToDesign(int& level);
    void Reconcile(Camp& camp, int& level);
    void ForgetIsland(Camp& camp);
    void MarkCleared(MissionIsland& island, E_Mission how, int chainType, int level);
    void StartNextMissionDelay(Camp& camp, int seconds);

    std::unique_ptr<MissionIsland> island_;
    // Raised whenever the island changes, so a delayed end of a rise for an island gone does nothing.
    int generation_ = 0;
    bool rising_ = false;
    bool shortWait_ = false;
};
