/*
 * Carries the board's creature calls over to the roster, the factory, the managers and single
 * creatures. Most methods only forward; the exceptions place restored creatures on open land, keep
 * one power subscription per listener, and limit when a creature may be moved. The subscription
 * tokens are the only state held here.
 */
#include "creatures/CreatureBoardService.h"

#include <fmt/format.h>

#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/engine/CampEngine.h"
#include "creatures/AutoHarvestManager.h"
#include "creatures/CreatureFactory.h"
#include "creatures/CreatureHighlight.h"
#include "creatures/CreatureHouse.h"
#include "creatures/CreatureInput.h"
#include "creatures/CreatureSkin.h"
#include "creatures/DragonBase.h"
#include "creatures/DragonManager.h"
#include "creatures/WaitingManager.h"
#include "data/CampGeometry.h"
#include "data/saves/CampDragonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

// Where a creature restored at the position stands: the position itself on open land, else the centre of
// the nearest open cell (a creature never starts out on closed land or off the board).
engine::Vector3 OnOpenLand(engine::Vector3 position) {
    // Without an active camp there is no land to check, so the position is used as it is.
    Camp* camp = CampEngine::ActiveCamp();
    if (!camp) return position;
    // Off the board there is no cell, and on closed land the cell is inactive; both cases fall
    // through to the search.
    if (const CampCell* under = camp->GetCell(CampGeometry::WorldPositionToCellPosition(position)))
        if (!under->IsInactive()) return position;
    const CampCell* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& cell : camp->Cells()) {
        if (!cell || cell->IsInactive()) continue;
        const float dx = cell->displayPos.x - position.x;
        const float dy = cell->displayPos.y - position.y;
        // The squared distance is enough for comparing and saves a square root: offsets of 3 and 4
        // give 25. On a tie the earlier cell stays, because only a smaller distance replaces it.
        const float distance = dx * dx + dy * dy;
        if (!best || distance < bestDistance) {
            best = cell.get();
            bestDistance = distance;
        }
    }
    // With no open cell at all, the creature stays at the position it was given.
    return best ? best->displayPos : position;
}

}  // namespace

void CreatureBoardService::Init() {
    DragonManager::Instance().Init();
}

void CreatureBoardService::InitializeFactory() {
    // The factory may be absent from the scene, in which case this step is skipped. The two
    // initializers below follow the same rule.
    if (CreatureFactory* factory = CreatureFactory::Instance()) factory->Initialize();
}

void CreatureBoardService::InitializeAutoHarvest() {
    if (AutoHarvestManager* manager = AutoHarvestManager::Instance()) manager->Initialize();
}

void CreatureBoardService::InitializeWaiting() {
    if (WaitingManager* manager = WaitingManager::Instance()) manager->Initialize();
}

CampObjectBase* CreatureBoardService::MakeHouse(engine::GameObject& object) {
    return object.AddComponent<CreatureHouse>();
}

// Returns false, with nothing placed, when the roster makes no creature from the data.
bool CreatureBoardService::MakeCreature(CampDragonData& data, engine::Vector3 position) {
    DragonBase* creature = DragonManager::Instance().MakeCreature(data);
    if (!creature) return false;
    const engine::Vector3 at = OnOpenLand(position);
    // Only x and y come from the chosen place; z is set to 0 whatever was passed in.
    creature->SetPosition(engine::Vector3{at.x, at.y, 0.0f});
    return true;
}

void CreatureBoardService::ActivateAllCreatures() {
    DragonManager::Instance().ActivateAllCreatures();
}

void CreatureBoardService::WakeAllDragonUp() {
    DragonManager::Instance().WakeAllDragonUp();
}

int CreatureBoardService::TotalPower() {
    return DragonManager::Instance().totalpower;
}

bool CreatureBoardService::SubscribeTotalPowerChanged(TotalPowerListener& listener) {
    // Subscribing twice must leave one subscription. Without this removal the new token would
    // overwrite the old one in the map, and the first subscription could no longer be cancelled.
    UnsubscribeTotalPowerChanged(listener);
    // The callback keeps this bare pointer, so a listener must unsubscribe before it is destroyed.
    TotalPowerListener* told = &listener;
    powerTokens_[told] =
        DragonManager::Instance().TOTALDRAGONPOWER_CHANGED.Add([told] { told->OnTotalDragonPowerChanged(); });
    return true;
}

void CreatureBoardService::UnsubscribeTotalPowerChanged(TotalPowerListener& listener) {
    auto it = powerTokens_.find(&listener);
    // A listener that was never added, or is already removed, is ignored, so calling this twice
    // does no harm.
    if (it == powerTokens_.end()) return;
    DragonManager::Instance().TOTALDRAGONPOWER_CHANGED.Remove(it->second);
    powerTokens_.erase(it);
}

void CreatureBoardService::TestAddCreature(int creatureID) {
    Camp* camp = CampEngine::ActiveCamp();
    // A missing camp and a full board end the same way, with a warning and no creature.
    CampCell* cell = camp ? camp->FindCenterEmptyCell() : nullptr;
    if (!cell) {
        engine::Log::Warning(fmt::format("[Creature] no open cell for the test creature {}", creatureID));
        return;
    }
    DragonManager::Instance().HatchFromEgg(creatureID, cell->displayPos);
}

DragonBase* CreatureBoardService::CreatureOfCollider(engine::Collider2D& collider) {
    return CreatureSkin::CreatureOfCollider(collider);
}

void CreatureBoardService::OnSelect(DragonBase& creature) {
    creature.OnSelect();
}

void CreatureBoardService::OnDeselect(DragonBase& creature) {
    creature.OnDeselect();
}

void CreatureBoardService::OnDragBegin(DragonBase& creature) {
    creature.OnDragBegin();
}

void CreatureBoardService::OnDragEnd(DragonBase& creature) {
    creature.OnDragEnd();
}

void CreatureBoardService::OnDragEndOverHarvestObject(DragonBase& creature, CampObjectBase& object) {
    creature.OnDragEndOverHarvestObject(&object);
}

void CreatureBoardService::SetPosition(DragonBase& creature, engine::Vector3 world) {
    // The state is checked at each move, so a creature that has left DRAGGING is not pulled along
    // by later calls.
    if (creature.CurrentStateID() == DragonBase::STATE::DRAGGING) creature.SetPosition(world);
}

void CreatureBoardService::SetLookDir(DragonBase& creature, bool towardLargerX) {
    creature.SetLookDir(towardLargerX ? DragonBase::LookDir::RIGHT : DragonBase::LookDir::LEFT);
}

// Reports only whether a creature came out; the pointer itself is not passed on.
bool CreatureBoardService::Hatch(int creatureID, engine::Vector3 world) {
    return DragonManager::Instance().HatchFromEgg(creatureID, world) != nullptr;
}

DragonBase* CreatureBoardService::HarvestOrderTarget(CampObjectBase& object) {
    DragonBase* target = nullptr;
    // The out parameter counts only when the call succeeds; otherwise the answer is null, whatever
    // was written to it.
    return DragonManager::Instance().TryGetHarvestOrderTargetCreature(&object, target) ? target : nullptr;
}

void CreatureBoardService::OrderHarvest(DragonBase& creature, CampObjectBase& object) {
    CreatureInput::OrderHarvest(creature, object);
}

void CreatureBoardService::ShowMarker(DragonBase* creature) {
    CreatureHighlight* marker =
        CampEngine::Active() ? CampEngine::Active()->creatureHighlight.Get() : nullptr;
    if (!marker) return;
    if (creature)
        marker->Attach(creature);
    else
        marker->Detach();
}
