/*
 * Turns what the player does on the board into calls on a dragon or on DragonManager, keeping no
 * state of its own. A refused order ends in the no-more-dragon effect on the object's anchor cell.
 */
#include "creatures/CreatureInput.h"

#include "board/BoardServices.h"
#include "board/CampCell.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/ObjectService.h"
#include "creatures/DragonBase.h"
#include "creatures/DragonManager.h"

namespace {
constexpr float kNoMoreDragonSeconds = 1.5f;
}

void CreatureInput::DragEndOver(DragonBase& creature, CampObjectBase* object) {
    // No object, or one that cannot be harvested now, ends as a plain drop.
    if (object && object->IsHarvestable())
        creature.OnDragEndOverHarvestObject(object);
    else
        creature.OnDragEnd();
}

void CreatureInput::OrderHarvest(DragonBase& creature, CampObjectBase& object) {
    if (!creature.OnOrderHarvest(&object)) ShowNoMoreDragon(object);
}

DragonBase* CreatureInput::HarvestOrderTarget(CampObjectBase& object) {
    DragonBase* creature = nullptr;
    return DragonManager::Instance().TryGetHarvestOrderTargetCreature(&object, creature) ? creature : nullptr;
}

void CreatureInput::SetLookDir(DragonBase& creature, bool towardLargerX) {
    creature.SetLookDir(towardLargerX ? DragonBase::LookDir::RIGHT : DragonBase::LookDir::LEFT);
}

void CreatureInput::ShowNoMoreDragon(CampObjectBase& object) {
    // Without an anchor cell there is no place to show the effect, so nothing happens.
    if (CampCell* cell = object.GetAnchorCell())
        BoardServices::Current().Objects().AddCampFX("NoMoreDragonEffect", kNoMoreDragonSeconds, *cell);
}
