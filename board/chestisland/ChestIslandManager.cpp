/*
 * Runs the chest island as a small state machine over the saved record. Initialize restores the
 * state; earned mana is added to the record, and when it reaches the requirement the island
 * becomes collectable. A click then spends the mana, places the chest on the board, picks the next
 * chest and requirement, saves, and starts collecting again. Entering the collecting state
 * rechecks the mana at once, so the chest and requirement must be set before that.
 */
#include "board/chestisland/ChestIslandManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <vector>

#include "analytics/AppEventManager.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/chestisland/ChestIsland.h"
#include "board/engine/CampEngine.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/CampObjectFactory.h"
#include "data/Utils.h"
#include "data/registries/AssetManager.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/CampObjectDataContainer.h"
#include "data/saves/CampUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/saves/UserBehaviourDataContainer.h"
#include "data/specs/CampSpecData.h"
#include "data/specs/GameDataManager.h"
#include "data/specs/ObjectSpec.h"
#include "data/specs/QuestSpec.h"
#include "data/specs/SpecManager.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

using State = ChestIslandManager::CHEST_STATE;

// What the island shows in each state.
struct StateView {
    State state;
    bool slider, progress, collect, dome;
};
// The progress text and the collect prompt replace each other, while the slider stays on in both
// active states. UNKNOWN has no row, so it would leave the view unchanged.
constexpr std::array<StateView, 3> kStateViews{{
    {State::DEACTIVATED, false, false, false, false},
    {State::COLLECTING, true, true, false, true},
    {State::COMPLET, true, false, true, false},
}};

// Chest level by days since install and unlocked cells: the first row whose days or cells are not yet
// reached gives the level; past every row, the last level.
struct LevelStep {
    int days, cells, level;
};
constexpr std::array<LevelStep, 3> kLevelSteps{{{30, 150, 1}, {90, 275, 2}, {180, 375, 3}}};
constexpr int kTopChestLevel = 4;

// Up to 24 hours between collects raises the requirement step, up to 48 keeps it, and longer
// lowers it.
constexpr double kStepUpHours = 24;
constexpr double kStepDownHours = 48;
constexpr float kBubbleRadius = 0.5f;

// Null when there is no spec manager; callers then leave without choosing or showing a chest.
SpecManager* Specs() {
    return SpecManager::HasInstance() ? SpecManager::Instance() : nullptr;
}

}  // namespace

ChestIslandData* ChestIslandManager::data() const {
    UserBehaviourDataContainer* behaviour = DataManager::UserBehaviourData();
    return behaviour ? &behaviour->chestIsland : nullptr;
}

// Can run again after the save was reloaded: the island object is made once, while the chest and
// the state are taken from the record each time.
void ChestIslandManager::Initialize() {
    ChestIslandData* d = data();
    if (d == nullptr) {
        engine::Log::Error("ChestIslandManager: no behaviour save");
        return;
    }
    if (!islandObject_) {
        CampObjectBase* obj = CampObjectFactory::Instance()->CreateChestIsland();
        if (obj != nullptr) {
            islandObject_ = engine::Ref<CampObjectBase>(obj);
            island = engine::Ref<ChestIsland>(obj->gameObject()->GetComponentInChildren<ChestIsland>(true));
        }
        cell = nullptr;
        Camp* camp = CampEngine::ActiveCamp();
        const CampSpecData* land = GameDataManager::Instance().specData.campdata.get();
        // Without a camp or land data the cell stays null and the island keeps the position it was
        // made at.
        if (camp != nullptr && land != nullptr) cell = camp->GetCell(land->GetTreasureIslandAreaCoord());
        if (obj != nullptr && cell != nullptr) obj->gameObject()->transform()->SetPosition(cell->displayPos);
    }
    if (!d->activated) {
        SetState(State::DEACTIVATED);
        return;
    }
    ShowChest(d->currentChestID);
    SetState(State::COLLECTING);
}

// Works without a view; the state is still recorded. Asking for COLLECTING may end in COMPLET,
// because CheckState calls back in here when the mana already suffices. The recursion stops there,
// as COMPLET triggers no check.
void ChestIslandManager::SetState(CHEST_STATE next) {
    state = next;
    if (ChestIsland* view = island.Get()) {
        for (const StateView& row : kStateViews) {
            if (row.state != next) continue;
            view->ShowSlider(row.slider);
            view->ShowProgress(row.progress);
            view->ShowCollect(row.collect);
            view->ShowDome(row.dome);
        }
    }
    if (next == State::COLLECTING) CheckState();
}

void ChestIslandManager::CheckState() {
    ChestIslandData* d = data();
    if (d == nullptr) return;
    // Refreshed before the early return below, so the view also follows the mana while no chest is
    // set.
    if (ChestIsland* view = island.Get()) view->UpdateProgress(d->earnedMana, d->reqMana);
    // Without a chest or a requirement there is nothing to collect: the island keeps filling.
    if (d->currentChestID == 0 || d->reqMana <= 0) return;
    if (d->earnedMana >= d->reqMana) SetState(State::COMPLET);
}

// Zero and negative amounts are ignored. Mana earned while a chest waits to be collected is still
// added to the record, but the view is not refreshed until collecting starts again.
void ChestIslandManager::OnEarnMana(int amount) {
    ChestIslandData* d = data();
    if (d == nullptr || amount <= 0) return;
    d->earnedMana += amount;
    // A switched-off island keeps the mana for its first chest and shows nothing.
    if (state == State::COLLECTING) CheckState();
}

void ChestIslandManager::OnClick() {
    if (state != State::COMPLET) return;
    Collect();
}

// The order matters: the old requirement is spent and the old collect time is read before
// SelectNextChest and the new time stamp replace them.
void ChestIslandManager::Collect() {
    ChestIslandData* d = data();
    if (d == nullptr) return;
    if (d->IsEnoughMana(d->reqMana)) d->SpendManaToChest(d->reqMana);
    const int64_t previous = d->dtLastEarnedTime;
    d->dtLastEarnedTime = engine::Clock::NowTicks();

    // The chest goes to a cell near the island if possible; otherwise it is made without a cell
    // and wrapped into a bubble, so a full board does not stop the collect.
    if (!CampEngine::SpawnObjectToNearCell(cell, d->currentChestID)) {
        if (CampObjectBase* chest = CampObjectFactory::Instance()->Make(d->currentChestID)) {
            // The bubble appears at the island's cell, else at the island object, else at the
            // origin.
            const engine::Vector3 at = cell != nullptr ? cell->displayPos
                                       : islandObject_ ? islandObject_->gameObject()->transform()->position()
                                                       : engine::Vector3{};
            std::vector<CampObjectBase*> wrapped{chest};
            CampEngine::WrapIntoBubbles(wrapped, at, kBubbleRadius);
        } else {
            engine::Log::Error(
                fmt::format("ChestIslandManager: chest {} could not be made", d->currentChestID));
        }
    }
    // Hidden here as well as in ShowChest, because SelectNextChest returns early without specs and
    // the collected chest would stay on display.
    HideChest();
    // Reads the cycle index before SelectNextChest asks the record for the next cycle.
    if (AppEventManager::HasInstance()) AppEventManager::Instance()->EarnChestIslandChest(d->chestCycleIndex);
    SelectNextChest(previous);
    // The chest and the spent mana are written at once, the chest first, so a crash never loses it.
    if (CampObjectDataContainer* objects = DataManager::ObjectData()) objects->SaveToFile();
    if (UserBehaviourDataContainer* behaviour = DataManager::UserBehaviourData()) behaviour->SaveToFile();
    // Comes last, so the mana left over is compared with the new requirement; if it is enough, the
    // next chest is collectable right away.
    SetState(State::COLLECTING);
}

void ChestIslandManager::ActivateChestIsland() {
    engine::Log::Info("ActivateChestIsland");
    ChestIslandData* d = data();
    if (d == nullptr) return;
    d->activated = true;
    // NEVER_EARNED makes the requirement start at step 1. Mana gathered before activation counts,
    // so the first chest may be complete immediately.
    SelectNextChest(ChestIslandData::NEVER_EARNED);
    SetState(State::COLLECTING);
}

// Both limits of a row must be reached to pass it. 40 days and 200 cells pass the first row but
// fail 90 days, giving level 2; 200 days with 100 cells still give level 1.
int ChestIslandManager::ChestLevelFor(int daysSinceInstall, int unlockedCells) {
    for (const LevelStep& step : kLevelSteps)
        if (daysSinceInstall < step.days || unlockedCells < step.cells) return step.level;
    return kTopChestLevel;
}

// From step 3 of 10, a collect after 5 hours gives 4, after 30 hours 3 and after 60 hours 2.
// Exactly 24 hours still steps up and exactly 48 still holds. A rise stops at the last step, a
// fall at 1, and a count of 0 is treated as 1.
int ChestIslandManager::NextSequenceStep(int current, double hours, int sequenceCount) {
    // A clock turned back says nothing about the time between collects.
    if (hours < 0) return current;
    if (hours <= kStepUpHours) return std::min(current + 1, std::max(sequenceCount, 1));
    if (hours <= kStepDownHours) return current;
    return std::max(current - 1, 1);
}

// Chooses the chest and the mana requirement independently, so one can change while the other
// lacks its row. Nothing is touched when the record or the specs are absent.
void ChestIslandManager::SelectNextChest(int64_t previousEarnedTime) {
    ChestIslandData* d = data();
    SpecManager* specs = Specs();
    if (d == nullptr || specs == nullptr) return;

    const int cycleID = d->GetNextChestCycleID();
    engine::Log::Info(fmt::format("[SelectNextChest] ChestCycleID : {}", cycleID));
    ManaStoneChestCycleSpec* cycle = nullptr;
    int chestID = 0;
    if (specs->TryGetManaChestCycleSpec(cycleID, cycle) && cycle != nullptr) {
        const BasicUserDataContainer* user = DataManager::UserData();
        const CampUserDataContainer* campData = DataManager::CampData();
        // Missing saves count as 0 days and 0 cells, which leads to level 1.
        const int days = user ? user->GetDaySinceInstall() : 0;
        const int cells = campData ? campData->GetUnlockCellCount() : 0;
        // Walks down from the earned level until an object spec exists: if level 3 has none, 2 is
        // tried and then 1. The chest ID stays 0 when none is found.
        for (int level = ChestLevelFor(days, cells); level >= 1 && chestID == 0; --level) {
            const int id = Utils::MakeObjectID(cycle->chestChainID, level);
            ObjectSpec* spec = nullptr;
            if (specs->TryGetObjectSpec(id, spec) && spec != nullptr) chestID = id;
        }
        if (chestID != 0)
            engine::Log::Info(fmt::format("[SelectNextChest] chestID : {}", chestID));
        else
            engine::Log::Error("상자섬 상자 스펙 구하기 실패!");
    } else {
        engine::Log::Error(fmt::format("[SelectNextChest] no chest cycle row {}", cycleID));
    }

    int step = 1;
    if (previousEarnedTime != ChestIslandData::NEVER_EARNED) {
        const int64_t elapsed = engine::Clock::NowTicks() - previousEarnedTime;
        // Divided as doubles to keep the fraction: 24.5 hours holds the step, whereas a
        // whole-number 24 would raise it.
        const double hours = static_cast<double>(elapsed) / static_cast<double>(engine::Clock::TicksPerHour);
        const int64_t seconds = elapsed / engine::Clock::TicksPerSecond;
        engine::Log::Info(fmt::format("[SelectNextChest] Elapsed [H:{0}]  [Sec:{1}]", hours, seconds));
        step = NextSequenceStep(d->currentManaReqSequence, hours, specs->GetMansSequenceCount());
    }
    engine::Log::Info(fmt::format("[SelectNextChest] seqID {}", step));

    // A missing row keeps the chest or requirement already set rather than a chest of nothing.
    if (chestID != 0) d->currentChestID = chestID;
    ManaStoneChestSequenceSpec* sequence = nullptr;
    if (specs->TryGetManaStoneSequenceSpec(step, sequence) && sequence != nullptr) {
        d->reqMana = sequence->reqMana;
        // Stored only together with its requirement, so the saved step and the saved mana amount
        // belong to the same row.
        d->currentManaReqSequence = step;
    } else {
        engine::Log::Error(fmt::format("[SelectNextChest] no mana sequence row {}", step));
    }
    engine::Log::Info(fmt::format("[SelectNextChest] ChestID:{0}  reqMana:{1}  Seq:{2}", d->currentChestID,
                                  d->reqMana, d->currentManaReqSequence));
    // Uses the saved chest, so the previous one is shown again if no new one was found.
    ShowChest(d->currentChestID);
}

// The old skin goes first, so an ID of 0 or a missing spec leaves the island without a chest. The
// skin is for display; the real object is made in Collect.
void ChestIslandManager::ShowChest(int chestID) {
    HideChest();
    SpecManager* specs = Specs();
    ObjectSpec* spec = nullptr;
    if (specs == nullptr || chestID == 0 || !specs->TryGetObjectSpec(chestID, spec) || spec == nullptr)
        return;
    engine::GameObject* skin =
        AssetManager::Instance()->GetObjectSkinWithoutCollider(spec->skinName, spec->level);
    if (skin == nullptr) return;
    ChestIsland* view = island.Get();
    engine::Transform* pivot = view ? view->PivotChest() : nullptr;
    // A view without a pivot, or no view, falls back to the island object itself.
    if (pivot == nullptr && islandObject_) pivot = islandObject_->gameObject()->transform();
    if (pivot != nullptr) skin->transform()->SetParent(pivot, false);
    // Reset after parenting, so the chest sits exactly on the pivot at the pivot's own scale.
    skin->transform()->SetLocalPosition({0, 0, 0});
    skin->transform()->SetLocalScale({1, 1, 1});
    chestSkin = engine::Ref<engine::GameObject>(skin);
}

void ChestIslandManager::HideChest() {
    if (engine::GameObject* skin = chestSkin.Get()) {
        // Switched off before Destroy, so it is out of sight whenever the removal itself takes
        // place.
        skin->SetActive(false);
        engine::Object::Destroy(skin);
    }
    // Cleared so that a repeated call finds nothing to destroy.
    chestSkin = {};
}

// Spawns the level 1 chest of its chain near the island; the saved mana, the requirement and the
// state are left alone.
void ChestIslandManager::SendChestToMainIsland() {
    CampEngine::SpawnObjectToNearCell(cell, Utils::MakeObjectID(CHEST_ISLAND1_CHAIN, 1));
}
