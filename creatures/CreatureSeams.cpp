#include "creatures/CreatureSeams.h"

#include <fmt/format.h>

#include "analytics/AppEventManager.h"
#include "analytics/AppEventUtil.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/CampGeometry.h"
#include "board/engine/BoardPlayHooks.h"
#include "board/engine/CampEngine.h"
#include "board/engine/CampEngineSeams.h"
#include "board/objects/CampObjectFactory.h"
#include "creatures/AutoHarvestManager.h"
#include "creatures/CreatureFactory.h"
#include "creatures/CreatureHighlight.h"
#include "creatures/CreatureHouse.h"
#include "creatures/CreatureInput.h"
#include "creatures/CreatureSkin.h"
#include "creatures/DragonBase.h"
#include "creatures/DragonManager.h"
#include "creatures/WaitingManager.h"
#include "data/Static.h"
#include "data/saves/CampDragonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

// Where a creature restored at the position stands: the position itself on open land, else the centre of
// the nearest open cell (a creature never starts out on closed land or off the board).
engine::Vector3 OnOpenLand(engine::Vector3 position) {
    Camp* camp = CampEngine::ActiveCamp();
    if (!camp) return position;
    if (const CampCell* under = camp->GetCell(CampGeometry::WorldPositionToCellPosition(position)))
        if (!under->IsInactive()) return position;
    const CampCell* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& cell : camp->Cells()) {
        if (!cell || cell->IsInactive()) continue;
        const float dx = cell->displayPos.x - position.x;
        const float dy = cell->displayPos.y - position.y;
        const float distance = dx * dx + dy * dy;
        if (!best || distance < bestDistance) {
            best = cell.get();
            bestDistance = distance;
        }
    }
    return best ? best->displayPos : position;
}

}  // namespace

void CreatureSeams::Install() {
    CampEngineSeams::Creatures& seam = CampEngineSeams::Instance().creatures;
    seam.init = [] { DragonManager::Instance().Init(); };
    seam.initializeFactory = [] {
        if (CreatureFactory* factory = CreatureFactory::Instance()) factory->Initialize();
    };
    seam.makeCreature = [](CampDragonData& data, engine::Vector3 position) {
        DragonBase* creature = DragonManager::Instance().MakeCreature(data);
        if (!creature) return false;
        const engine::Vector3 at = OnOpenLand(position);
        creature->SetPosition(engine::Vector3{at.x, at.y, 0.0f});
        return true;
    };
    seam.activateAllCreatures = [] { DragonManager::Instance().ActivateAllCreatures(); };
    seam.wakeAllDragonUp = [] { DragonManager::Instance().WakeAllDragonUp(); };
    seam.totalPower = [] { return DragonManager::Instance().totalpower; };
    seam.subscribeTotalPowerChanged = [](std::function<void()> listener) {
        DragonManager::Instance().TOTALDRAGONPOWER_CHANGED.Add(std::move(listener));
    };
    seam.testAddCreature = [](int creatureID) {
        Camp* camp = CampEngine::ActiveCamp();
        CampCell* cell = camp ? camp->FindCenterEmptyCell() : nullptr;
        if (!cell) {
            engine::Log::Warning(fmt::format("[Creature] no open cell for the test creature {}", creatureID));
            return;
        }
        DragonManager::Instance().HatchFromEgg(creatureID, cell->displayPos);
    };
    AppEventUtil::SetCreatureFacts([] { return DragonManager::Instance().totalpower; },
                                   [] { return DragonManager::Instance().CountDragon(); });
    AppEventManager::SetPauseTimeHandler([] { DragonManager::Instance().HandlePauseTime(); });
    CampEngineSeams::Instance().autoHarvest.initialize = [] {
        if (AutoHarvestManager* manager = AutoHarvestManager::Instance()) manager->Initialize();
    };
    CampEngineSeams::Instance().waiting.initialize = [] {
        if (WaitingManager* manager = WaitingManager::Instance()) manager->Initialize();
    };
    CampObjectFactory::houseMaker = [](engine::GameObject& go) -> CampObjectBase* {
        return go.AddComponent<CreatureHouse>();
    };
    InstallBoardInput();
}

// The creature side of the board's input and of merging.
void CreatureSeams::InstallBoardInput() {
    BoardPlayHooks::Creatures& board = BoardPlayHooks::Instance().creatures;
    board.creatureOfCollider = [](engine::Collider2D& collider) {
        return CreatureSkin::CreatureOfCollider(collider);
    };
    board.onSelect = [](DragonBase& creature) { creature.OnSelect(); };
    board.onDeselect = [](DragonBase& creature) { creature.OnDeselect(); };
    board.onDragBegin = [](DragonBase& creature) { creature.OnDragBegin(); };
    board.onDragEnd = [](DragonBase& creature) { creature.OnDragEnd(); };
    board.onDragEndOverHarvestObject = [](DragonBase& creature, CampObjectBase& object) {
        creature.OnDragEndOverHarvestObject(&object);
    };
    // The board moves a creature only while it is being dragged.
    board.setPosition = [](DragonBase& creature, engine::Vector3 world) {
        if (creature.CurrentStateID() == DragonBase::STATE::DRAGGING) creature.SetPosition(world);
    };
    board.setLookDir = [](DragonBase& creature, bool towardLargerX) {
        creature.SetLookDir(towardLargerX ? DragonBase::LookDir::RIGHT : DragonBase::LookDir::LEFT);
    };
    board.hatch = [](int creatureID, engine::Vector3 world) {
        return DragonManager::Instance().HatchFromEgg(creatureID, world) != nullptr;
    };
    board.harvestOrderTarget = [](CampObjectBase& object) -> DragonBase* {
        DragonBase* target = nullptr;
        return DragonManager::Instance().TryGetHarvestOrderTargetCreature(&object, target) ? target : nullptr;
    };
    board.orderHarvest = [](DragonBase& creature, CampObjectBase& object) {
        CreatureInput::OrderHarvest(creature, object);
    };
    board.showMarker = [](DragonBase* creature) {
        CreatureHighlight* marker =
            CampEngine::Active() ? CampEngine::Active()->creatureHighlight.Get() : nullptr;
        if (!marker) return;
        if (creature)
            marker->Attach(creature);
        else
            marker->Detach();
    };
}
