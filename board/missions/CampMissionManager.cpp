/*
 * Runs the cycle of mission islands: an island rises, is cleared by a merge or by healing, is
 * deleted, and after a delay that depends on the level the next one rises. The manager holds one
 * island at a time in island_, while the mission level, the open time and the cell and mission
 * records are kept in saved data. LoadMission picks the cycle up from those records, repairing
 * disagreements between level and records first. Delayed calls capture generation_ and compare it
 * later, so a call made for an island that has since been dropped leaves its successor alone.
 */
#include "board/missions/CampMissionManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "analytics/AppEventManager.h"
#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/CreatureService.h"
#include "board/LandService.h"
#include "board/engine/CampEngine.h"
#include "board/missions/CampUtility.h"
#include "board/missions/MissionIsland.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/CampObjectFactory.h"
#include "board/skills/CampSkillManager.h"
#include "board/tutorial/CampTutorialManager.h"
#include "data/CampGeometry.h"
#include "data/Static.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/CampObjectDataContainer.h"
#include "data/saves/CampUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/specs/SpecManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/tween/DOVirtual.h"
#include "engine/ui/Text.h"
#include "framework/Utility.h"

namespace {

// Rows must stay in ascending order of fromLevel, because the lookup keeps the last row whose
// level has been reached.
struct DelayRow {
    int fromLevel;  // the row holds from this level up to the next row
    int seconds;
};
// Next-mission delay by the new mission level.
constexpr DelayRow kNextMissionDelays[] = {
    {INT32_MIN, 1}, {7, 90}, {8, 10}, {9, 20}, {10, 90}, {11, 1800}, {21, 21600},
};

struct ClearByMakeRow {
    int uid;
    ObjectChainType chain;
    int level;
};
// Islands cleared by making an object by merge.
constexpr ClearByMakeRow kClearByMake[] = {
    {1, ObjectChainType::TreeOfLife, 1},
    {2, ObjectChainType::TreeOfLife, 3},
    {3, ObjectChainType::JewelMushroom, 4},
};
// These two bounds split the islands by how they are cleared and must stay adjacent: up to 3 a
// merge does it, from 4 on healing does. A gap would leave an island with neither check.
constexpr int kLastClearByMakeUid = 3;
constexpr int kFirstClearByHealUid = 4;

BasicUserDataContainer* User() {
    return DataManager::UserData();
}
int MissionLevel() {
    return User() ? User()->missionlevel() : 0;
}
AppEventManager* Analytics() {
    return AppEventManager::HasInstance() ? AppEventManager::Instance() : nullptr;
}
// Objects are always written before camp data; userdataLast decides whether the user data goes
// before or after both. The order matters when the program dies between two writes, as it settles
// which file is the newer one on the next start.
void Save(bool userdata, bool objects, bool campdata, bool userdataLast) {
    if (userdata && !userdataLast && User()) User()->SaveToFile();
    if (objects && DataManager::ObjectData()) DataManager::ObjectData()->SaveToFile();
    if (campdata && DataManager::CampData()) DataManager::CampData()->SaveToFile();
    if (userdata && userdataLast && User()) User()->SaveToFile();
}
// A delayed call for a board: it does nothing once the board's engine (which owns the board) is gone.
struct BoardRef {
    // A board made without an engine has an empty owner from the start. The owned flag keeps that
    // case apart from an engine that has been destroyed, so Get still returns the board there.
    explicit BoardRef(Camp& camp) : board(&camp), owner(camp.engine), owned(camp.engine != nullptr) {}
    Camp* Get() const { return owned && owner.Get() == nullptr ? nullptr : board; }
    Camp* board;
    engine::Ref<CampEngine> owner;
    bool owned;
};

void HideTimerText(Camp& camp) {
    if (camp.engine == nullptr) return;
    if (engine::Text* text = camp.engine->textMissionTimer.Get()) text->gameObject()->SetActive(false);
}

}  // namespace

// More than a getter: with an active board it first runs the resume logic, which may restart the
// countdown or, once the time is up, raise the next island during this call. While an island
// exists the answer is 0.
float CampMissionManager::RemainedTimeForNextMissionOpen() {
    if (island_) return 0.0f;
    if (CampEngine::Active() != nullptr)
        if (Camp* camp = CampEngine::ActiveCamp()) OnApplicationResume(*camp);
    return static_cast<float>(std::max(0, CampUtility::GetRemainedTimeForNextMissionOpen()));
}

CampMissionManager& CampMissionManager::Instance() {
    static CampMissionManager manager;
    return manager;
}

// Raising the generation turns pending delayed calls for the old island into no-ops for the next
// one, even though their tweens are not killed here.
void CampMissionManager::Reset() {
    ++generation_;
    rising_ = shortWait_ = false;
    island_.reset();
    CampSkillManager::Instance().Clear();
}

void CampMissionManager::OnBoardDestroyed(CampEngine& engine) {
    // The island belongs to the dying engine if it names that engine, if its board is already
    // gone, or if its board is in the engine's list. An island of another engine is kept.
    bool owned = island_ && (island_->engine == &engine || island_->camp == nullptr);
    for (const auto& board : engine._listCamp)
        owned = owned || (island_ && island_->camp == board.get());
    if (owned) {
        ++generation_;
        rising_ = shortWait_ = false;
        island_.reset();
    }
    // Skills are left alone when a different engine is the active one, as they are then in use by
    // its board.
    if (CampEngine::Active() == nullptr || CampEngine::Active() == &engine)
        CampSkillManager::Instance().Clear();
}

// Level 9 gives 20 seconds; level 15 gives 1800, since the row for 11 holds until 21. The first
// row starts at the lowest int, so every level matches some row.
int CampMissionManager::GetNextMissionDelay(int level) {
    int seconds = kNextMissionDelays[0].seconds;
    for (const DelayRow& row : kNextMissionDelays)
        if (level >= row.fromLevel) seconds = row.seconds;
    return seconds;
}

// Follows the stagger used in InitMission: cell i starts after i shares of the spread, so the last
// starts after n - 1 of them and then needs its own rise time. With 4 cells, that start is at
// three quarters of the spread. Change both places together.
float CampMissionManager::LastCellUpSeconds(int cellCount) {
    if (cellCount <= 0) return 0;
    const float n = static_cast<float>(cellCount);
    return RAISE_SPREAD_SECONDS / n * (n - 1) + CampCell::RISE_SECONDS + CampCell::RISE_COMPLETE_EXTRA;
}

// The hold has a fixed minimum but is stretched when the last cell would still be moving at its
// end.
float CampMissionManager::RaiseHoldSeconds(int cellCount) {
    return std::max(RAISE_HOLD_SECONDS, LastCellUpSeconds(cellCount));
}

engine::Vector2 CampMissionManager::IslandFocus(const std::vector<CampCell*>& cells) {
    // The middle of the cells that hold objects (what the player acts on first), else of all cells.
    engine::Vector2 sum{0, 0};
    int count = 0;
    // The second pass, over all cells, runs only if the first found no cell with an object. An
    // empty list leaves the count at 0 and yields the origin instead of dividing by it.
    for (int pass = 0; pass < 2 && count == 0; ++pass)
        for (const CampCell* cell : cells) {
            if (pass == 0 && cell->IsEmpty()) continue;
            const engine::Vector3 at = CampGeometry::CellPositionToWorldPosition(cell->posX, cell->posY);
            sum.x += at.x;
            sum.y += at.y;
            ++count;
        }
    if (count == 0) return sum;
    return {sum.x / static_cast<float>(count), sum.y / static_cast<float>(count)};
}

void CampMissionManager::PlayMissionCloud(Camp& camp, std::string_view state) {
    if (camp.engine == nullptr) return;
    if (engine::Animator* cloud = camp.engine->missionCloudAnimator.Get()) cloud->Play(state);
}

void CampMissionManager::ShowMissionResultEffect(Camp& camp) {
    if (camp.engine == nullptr) return;
    engine::Animator* banner = camp.engine->missionResult.Get();
    if (banner == nullptr) return;
    // The boundary matches the split of the islands: up to level 3 the player made an object,
    // above it healed. The same string names both the animation state and the child label, so the
    // two must be named alike in the scene.
    const char* state = MissionLevel() > 3 ? "HEALED" : "MADEIT";
    banner->Play(state);
    // The banner's label of that state shows for a while.
    engine::Transform* label = banner->gameObject()->transform()->Find(state);
    if (label == nullptr) return;
    label->gameObject()->SetActive(true);
    // Held as a Ref because the label can be destroyed, for example with its board, before the
    // delayed call hides it.
    engine::Ref<engine::GameObject> shown(label->gameObject());
    engine::DOVirtual::DelayedCall(BANNER_SECONDS, [shown] {
        if (engine::GameObject* go = shown.Get()) go->SetActive(false);
    });
}

// Drops the island object and the board's pointer to it, and outdates its delayed calls. Saved
// records are not erased by this function, so a caller that wants them gone runs Delete and
// Destroy first, while the island still exists.
void CampMissionManager::ForgetIsland(Camp& camp) {
    ++generation_;
    island_.reset();
    camp._missionIsland = nullptr;
}

void CampMissionManager::InitMission(Camp& camp, int level) {
    MissionSpec* spec = nullptr;
    CampUserDataContainer* campData = DataManager::CampData();
    // Tested before anything is allocated or replaced, so a level without a spec leaves records
    // and the current island as they were.
    if (!SpecManager::Instance()->TryGetMissionSpec(level, spec) || spec == nullptr || campData == nullptr) {
        engine::Log::Error(fmt::format("[미션] 미션 ID {}의 정보가 없습니다.", level));
        return;
    }
    CampMissionData& record = campData->AllocMissionData();
    record.uid = level;
    ForgetIsland(camp);
    island_ = std::make_unique<MissionIsland>(camp.engine, &camp);
    island_->uid = level;
    island_->userdata = &record;
    island_->specdata_ = *spec;
    camp._missionIsland = island_.get();

    for (const MissionCellSpec& row : spec->listMissionCells) {
        // LoadMission skips rows of this value too; the two loops must agree, or a restored island
        // would hold different cells from the one that was raised.
        if (row.energy == -999) continue;
        CampCell* cell = camp.GetCell(row.coordinate);
        if (cell == nullptr) continue;
        island_->cells.push_back(cell);
        CampCellData& data = campData->AllocCampCellData();
        data.areaid = level;
        data.x = cell->posX;
        data.y = cell->posY;
        data.intRequiredHeal = row.energy;
        data.intCurrentHeal = 0;
        data.isMissionCell = true;
        // A row with energy 0 is part of the island but needs no healing.
        data.isRequiredHeal = row.energy != 0;
        // Whatever the closed land held there before goes; nothing may stand on a rising cell.
        cell->ReleaseVisuals();
        cell->SetData(data);
        cell->InitGrid();
        if (row.objectID != 0 && cell->IsEmpty()) {
            CampObjectBase* obj =
                CampObjectFactory::Instance()->Make(row.objectID, row.fixedChestContentsID, row.fixedQuestID);
            if (obj == nullptr) {
                engine::Log::Error(
                    fmt::format("[미션] object {} of mission {} cannot be made", row.objectID, level));
            } else if (!obj->AttachToCampCell(cell, true)) {
                engine::Log::Error(fmt::format("[미션] object {} does not fit at X = {} Y = {}", row.objectID,
                                               cell->posX, cell->posY));
                // An object that could not be placed is on no cell, so it is ended here rather
                // than left over. The cell stays in the island without it.
                obj->Terminate();
            }
        }
        cell->SetStatus();
    }

    // A copy is shuffled, so the cells rise in random order while island_->cells keeps the order
    // of the design. With 4 cells the starts are 0, 1/4, 2/4 and 3/4 of the spread. For an empty
    // list n is 0, but the loop that divides by it does not run.
    std::vector<CampCell*> rising = island_->cells;
    Vornalis::Utility::ShuffleList(rising);
    const float n = static_cast<float>(rising.size());
    for (size_t i = 0; i < rising.size(); ++i)
        rising[i]->RaiseToTop(RAISE_SPREAD_SECONDS / n * static_cast<float>(i));
    if (camp.engine != nullptr && !rising.empty()) camp.engine->FocusOnPosition(IslandFocus(rising));

    PlayMissionCloud(camp, "FADEOUT");
    HideTimerText(camp);
    // Suspended until the hold call below sets the engine idle again; that call must be scheduled
    // on every path that gets here.
    if (camp.engine != nullptr) camp.engine->SetStateSuspend();
    rising_ = true;
    // Read after ForgetIsland has raised it, so the number stands for this new island and the two
    // calls below can tell whether it is still the current one.
    const int generation = generation_;
    const BoardRef ref(camp);
    engine::DOVirtual::DelayedCall(
        LastCellUpSeconds(static_cast<int>(rising.size())), [this, ref, generation] {
            if (ref.Get() == nullptr || generation != generation_ || island_ == nullptr) return;
            for (CampCell* cell : island_->cells)
                if (cell->campobject != nullptr) cell->campobject->Reveal();
        });
    engine::DOVirtual::DelayedCall(RaiseHoldSeconds(static_cast<int>(rising.size())),
                                   [this, ref, generation] {
                                       Camp* board = ref.Get();
                                       if (board == nullptr) return;
                                       if (generation == generation_) {
                                           rising_ = false;
                                           CompleteRaisingMissionIsland(*board);
                                       } else if (board->engine != nullptr) {
                                           // The island was replaced or dropped meanwhile, so its
                                           // tutorial must not start, but the board was suspended
                                           // for its rise and has to be released.
                                           board->engine->SetStateIdle();
                                       }
                                   });
    // The island's records first, the level last: a kill in between leaves a record newer than the level,
    // which the next start adopts.
    Save(true, true, true, true);
}

void CampMissionManager::CompleteRaisingMissionIsland(Camp& camp) {
    if (camp.engine != nullptr) camp.engine->SetStateIdle();
    CampTutorialManager::Instance().StartMissionTutorial(camp, MissionLevel());
}

// With a last mission of 30, level 31 passes unchanged, while 45 becomes the highest saved island
// from 1 to 30, or 30 if none is saved. Without any designed missions there is nothing to clamp
// against. The corrected level is set in the user data but not written to file here.
void CampMissionManager::ClampToDesign(int& level) {
    const int last = SpecManager::Instance() ? SpecManager::Instance()->LastMissionID() : 0;
    // One past the last mission is where a player who cleared them all stands.
    if (last <= 0 || level <= last + 1) return;
    int clamped = 0;
    if (CampUserDataContainer* campData = DataManager::CampData())
        for (const CampMissionData& mission : campData->_listMissionData)
            if (mission.uid >= 1 && mission.uid <= last) clamped = std::max(clamped, mission.uid);
    if (clamped == 0) clamped = last;
    engine::Log::Error(fmt::format(
        "[미션] mission level {} is past the last mission {}; mission {} is played", level, last, clamped));
    level = clamped;
    if (User()) User()->SetMissionlevel(level);
}

// Brings level, mission records and cells into line, in this order: the level first, since it
// decides which record is kept, and then the records, since they decide which cells are stale. The
// level is passed by reference, so the caller sees an adopted one.
void CampMissionManager::Reconcile(Camp& camp, int& level) {
    CampUserDataContainer* campData = DataManager::CampData();
    if (campData == nullptr) return;
    const int last = SpecManager::Instance() ? SpecManager::Instance()->LastMissionID() : 0;
    bool adopted = false;
    // The highest saved island wins: at level 5 with records 5 and 6, the level becomes 6 and
    // record 5 is removed as stale below. A test mission is never moved on this way.
    for (const CampMissionData& mission : campData->_listMissionData)
        if (mission.uid > level && level != TEST_MISSION && (last <= 0 || mission.uid <= last)) {
            level = mission.uid;
            adopted = true;
        }
    if (adopted && User()) {
        engine::Log::Warning(fmt::format("[미션] mission level follows the saved island {}", level));
        User()->SetMissionlevel(level);
    }
    bool removed = false;
    std::set<int> kept;
    for (auto it = campData->_listMissionData.begin(); it != campData->_listMissionData.end();) {
        // The insert fails for a second record with the same uid, so duplicates go as well and at
        // most one record survives.
        if (it->uid == level && kept.insert(it->uid).second) {
            ++it;
            continue;
        }
        engine::Log::Warning(
            fmt::format("[미션] stale island {} removed at mission level {}", it->uid, level));
        it = campData->_listMissionData.erase(it);
        removed = true;
    }
    // Cells of no open mission: their objects go with them and the closed land comes back.
    std::vector<CampCell*> stale;
    for (const auto& cell : camp.Cells())
        if (cell->celldata != nullptr && cell->celldata->isMissionCell &&
            kept.count(cell->celldata->areaid) == 0)
            stale.push_back(cell.get());
    for (auto it = campData->listCells.begin(); it != campData->listCells.end();) {
        // Records that a stale board cell still points to are left for the island removal below;
        // only those without such a cell are erased directly. Erasing the others here would pull
        // the data from under their cells.
        if (it->isMissionCell && kept.count(it->areaid) == 0 &&
            std::none_of(stale.begin(), stale.end(), [&](CampCell* c) { return c->celldata == &*it; })) {
            it = campData->listCells.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    if (!stale.empty()) {
        // A temporary island around the stale cells, so they go through the same Delete as a
        // cleared mission. It is never stored in island_.
        MissionIsland ghost(camp.engine, &camp);
        ghost.cells = stale;
        ghost.Delete();
        removed = true;
    }
    if (adopted) Save(true, false, false, false);
    if (removed) Save(false, true, true, false);
}

void CampMissionManager::LoadMission(Camp& camp, int level) {
    ClampToDesign(level);
    // Taken after the clamp and before Reconcile, so a later difference means precisely that the
    // level was adopted from a newer island.
    const int savedLevel = level;
    Reconcile(camp, level);
    if (level == 0) {
        // A first start cut short before mission 1 reached the disk: it still rises.
        if (!DataManager::IsFirstPlayUser && camp.engine != nullptr) {
            // Deferred rather than run inside the load, so the call checks again that the board
            // lives and that no island has appeared in the meantime.
            engine::DOVirtual::DelayedCall(0, [ref = BoardRef(camp)] {
                Camp* board = ref.Get();
                if (board != nullptr && board->engine != nullptr && board->_missionIsland == nullptr)
                    board->engine->InitMission();
            });
        }
        return;
    }
    CampUserDataContainer* campData = DataManager::CampData();
    MissionSpec* spec = nullptr;
    // Also the case of a player one past the last mission: there is no spec, so nothing is
    // restored and no countdown starts.
    if (!SpecManager::Instance()->TryGetMissionSpec(level, spec) || spec == nullptr) {
        engine::Log::Error(fmt::format("[미션] 미션 ID {}의 정보가 없습니다.", level));
        HideTimerText(camp);
        return;
    }
    // A record means the island was up when the game was left, so it is rebuilt from the saved
    // cells without rising again. No record means the game was left between two missions, and the
    // wait goes on or ends at once.
    CampMissionData* record = campData ? campData->GetMissionData(level) : nullptr;
    if (record != nullptr) {
        ForgetIsland(camp);
        island_ = std::make_unique<MissionIsland>(camp.engine, &camp);
        island_->uid = level;
        island_->userdata = record;
        island_->specdata_ = *spec;
        camp._missionIsland = island_.get();
        bool remade = false;
        for (const MissionCellSpec& row : spec->listMissionCells) {
            if (row.energy == -999) continue;
            CampCell* cell = camp.GetCell(row.coordinate);
            // Only cells whose saved data marks them as mission cells join the island; a spec row
            // without one is passed over.
            if (cell == nullptr || cell->celldata == nullptr || !cell->celldata->isMissionCell) continue;
            island_->cells.push_back(cell);
            // The level was behind its island: the island's objects may not have reached their file.
            if (level != savedLevel && row.objectID != 0 && cell->IsEmpty()) {
                CampObjectBase* obj = CampObjectFactory::Instance()->Make(
                    row.objectID, row.fixedChestContentsID, row.fixedQuestID);
                if (obj != nullptr && !obj->AttachToCampCell(cell, true)) obj->Terminate();
                remade = remade || obj != nullptr;
                cell->SetStatus();
            }
        }
        if (remade) Save(false, true, false, false);
        PlayMissionCloud(camp, "FADEOUT");
        // An island cleared before a quit or a kill cut its reward short clears again now.
        if (RestoredIslandCleared(*island_)) {
            // The clear waits for a delayed call and runs only if the same island is still current
            // by then.
            const int generation = generation_;
            engine::DOVirtual::DelayedCall(0, [this, ref = BoardRef(camp), generation] {
                Camp* board = ref.Get();
                if (board != nullptr && generation == generation_ && island_) {
                    // The clear was reported when it happened.
                    const bool reported =
                        island_->userdata != nullptr && island_->userdata->etype() != E_Mission::NONE;
                    island_->Clear(!reported);
                }
            });
        }
    } else {
        const int remaining = CampUtility::GetRemainedTimeForNextMissionOpen();
        if (remaining <= 0) {
            NextMissionTimerDone(camp);
        } else {
            engine::Log::Info("다음 미션섬 열리기까지 " + std::to_string(remaining) + "초");
            StartNextMissionDelay(camp, remaining);
            if (camp.engine != nullptr) camp.engine->MissionTimer = static_cast<float>(remaining);
        }
    }
    HideTimerText(camp);
}

// Any earlier countdown is killed first, so a board has one at a time. This sets the tween only;
// the saved open time and the displayed MissionTimer are up to the caller.
void CampMissionManager::StartNextMissionDelay(Camp& camp, int seconds) {
    camp.nextMissionDelayTween.Kill();
    shortWait_ = seconds <= SHORT_WAIT_SECONDS;
    Camp* board = &camp;
    camp.nextMissionDelayTween = engine::DOVirtual::DelayedCall(
        static_cast<float>(seconds), [this, board] { NextMissionTimerDone(*board); });
}

// Measures the wait again from the saved open time instead of relying on the tween's progress.
// With an island up, or no countdown running, there is nothing to correct.
void CampMissionManager::OnApplicationResume(Camp& camp) {
    if (island_ || !camp.nextMissionDelayTween.IsActive()) return;
    const int remaining = CampUtility::GetRemainedTimeForNextMissionOpen();
    if (remaining <= 0)
        NextMissionTimerDone(camp);
    else
        StartNextMissionDelay(camp, remaining);
}

void CampMissionManager::NextMissionTimerDone(Camp& camp) {
    shortWait_ = false;
    // The tween is cleared before the spec is looked up, so after the last mission a later resume
    // finds no active countdown and does not come here again.
    camp.nextMissionDelayTween.Kill();
    camp.nextMissionDelayTween = engine::Tween{};
    const int level = MissionLevel();
    MissionSpec* spec = nullptr;
    if (!SpecManager::Instance()->TryGetMissionSpec(level, spec) || spec == nullptr) {
        // After the last mission nothing rises, and nothing is announced.
        engine::Log::Info(fmt::format("[미션] no mission {} to open", level));
        return;
    }
    if (AppEventManager* events = Analytics()) events->MissionAppered(level);
    InitMission(camp, level);
    BoardServices::Current().Creatures().WakeAllDragonUp();
}

void CampMissionManager::CheckMissionIslandCompleteByMerge(Camp& camp, int chainType, int level) {
    MissionIsland* island = island_.get();
    if (island == nullptr || island->uid > kLastClearByMakeUid || island->_bAlreadyCleared) return;
    // An island with a uid below 1 is cleared by any merge. The others need their own row: island
    // 2 asks for a TreeOfLife of level 3, and one of level 2 does nothing.
    bool match = island->uid < 1;
    for (const ClearByMakeRow& row : kClearByMake)
        match = match ||
                (row.uid == island->uid && static_cast<int>(row.chain) == chainType && row.level == level);
    (void)camp;
    if (!match) return;
    // Marked before Clear, so the saved record already says how the island was won while the
    // reward runs. RestoredIslandCleared reads that mark on the next load.
    if (island->uid >= 1) MarkCleared(*island, E_Mission::MAKEOBJECT, chainType, level);
    island->Clear();
}

void CampMissionManager::MarkCleared(MissionIsland& island, E_Mission how, int chainType, int level) {
    // Kept on disk before the reward, so a quit or a kill during it cannot strand the island.
    if (island.userdata == nullptr) return;
    island.userdata->type = static_cast<int>(how);
    island.userdata->goalType = chainType;
    island.userdata->goalLevel = level;
    Save(false, false, true, false);
}

// Asks in order of certainty: the saved mark, then the healing state for islands from 4 on, then a
// search for the goal object on the first three.
bool CampMissionManager::RestoredIslandCleared(const MissionIsland& island) {
    if (island._bAlreadyCleared || island.uid < 1) return false;
    if (island.userdata != nullptr && island.userdata->etype() != E_Mission::NONE) return true;
    if (island.uid >= kFirstClearByHealUid) return island.CheckCleared();
    // Saves of before the mark: the goal object standing on the island.
    for (const ClearByMakeRow& row : kClearByMake) {
        if (row.uid != island.uid) continue;
        for (const CampObjectBase* obj : island.CollectObjects())
            if (obj->ChainType() == row.chain && obj->Level() == row.level) return true;
    }
    return false;
}

void CampMissionManager::CheckMissionIslandComplete(Camp& camp) {
    (void)camp;
    MissionIsland* island = island_.get();
    if (island == nullptr || island->uid < kFirstClearByHealUid) return;
    if (!island->CheckCleared()) return;
    // Healing has no goal object, so chain and level are stored as 0; the type alone makes the
    // record count as cleared.
    MarkCleared(*island, E_Mission::HEALOBJECT, 0, 0);
    island->Clear();
}

void CampMissionManager::DeleteMission(Camp& camp, int uid) {
    // A call for an island that is no longer the current one is ignored, so the level cannot
    // advance twice for the same uid.
    if (!island_ || island_->uid != uid) return;
    // The next level and its open time first: a kill before the island's records are gone leaves an
    // island older than the level, which the next start removes instead of replaying.
    const int cleared = MissionLevel();
    if (AppEventManager* events = Analytics()) {
        events->MissionCleared(cleared);
        events->FTueFunnelMissionCleared(cleared);
    }
    BoardServices::Current().Land().RaiseQuest(QuestType::CLEAR_MISSION);
    const int next = cleared + 1;
    if (User()) User()->SetMissionlevel(next);
    // Looked up by the new level, not the cleared one: after mission 7, next is 8 and the wait is
    // 10 seconds.
    const int delay = GetNextMissionDelay(next);
    CampUtility::SetNextMissionOpenTime(delay);
    Save(true, false, false, false);

    island_->Delete();
    island_->Destroy();
    // Comes last of the three, as it frees the island that Delete and Destroy still work on. The
    // save after it then writes the objects and records without the island.
    ForgetIsland(camp);
    Save(false, true, true, false);
    PrepareForNextMissionIsland(camp);
}

void CampMissionManager::PrepareForNextMissionIsland(Camp& camp) {
    // Reads the level again, so it must run after the level has been advanced. A delay of 1
    // second, as for level 2, skips the cloud and the displayed timer, but the countdown still
    // runs.
    const int delay = GetNextMissionDelay(MissionLevel());
    if (delay > 1) {
        PlayMissionCloud(camp, "FADEIN");
        if (camp.engine != nullptr) camp.engine->MissionTimer = static_cast<float>(delay);
    }
    HideTimerText(camp);
    StartNextMissionDelay(camp, delay);
}

void CampMissionManager::StartTestMission(Camp& camp) {
    // The level is set as well as the island, because Reconcile spares a test mission only if the
    // level says so.
    if (User()) User()->SetMissionlevel(TEST_MISSION);
    if (island_) {
        island_->Delete();
        island_->Destroy();
    }
    InitMission(camp, TEST_MISSION);
}

// Moves on without the usual clear: no analytics, no quest progress and no waiting time. The level
// is raised first, as InitMission is given the new value.
void CampMissionManager::DebugDeleteCurrentMissionAndShowNextMission(Camp& camp) {
    if (User()) User()->SetMissionlevel(MissionLevel() + 1);
    if (island_) {
        island_->Delete();
        island_->Destroy();
        ForgetIsland(camp);
    }
    InitMission(camp, MissionLevel());
}

void CampMissionManager::TestNextMissionDelay(Camp& camp) {
    if (!camp.nextMissionDelayTween.IsActive()) return;
    constexpr int kSeconds = 5;
    StartNextMissionDelay(camp, kSeconds);
    // The saved open time has to be shortened along with the tween, or the next resume would
    // measure the old wait and restore it.
    CampUtility::SetNextMissionOpenTime(kSeconds);
    if (camp.engine != nullptr) camp.engine->MissionTimer = kSeconds;
    HideTimerText(camp);
}
