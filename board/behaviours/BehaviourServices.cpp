/*
 * Spawning hands the whole call to the active board engine when there is one; otherwise the object
 * is made by the factory and attached here. PlaceNear is the shared fallback, and it despawns what
 * it cannot place. WrapAndSpawn differs: its objects already exist, so it tries the whole list as
 * bubbles, then each object alone, then a free cell, and an object without room is released from
 * its cell instead of despawned.
 */
#include "board/behaviours/BehaviourServices.h"

#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/engine/CampEngine.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/CampObjectFactory.h"
#include "board/objects/ObjectService.h"
#include "data/Static.h"

namespace {

// Without a board engine: places a made object on the nearest cell with room for its footprint; despawns it
// when there is none.
bool PlaceNear(CampObjectBase& obj, const CampCell* origin) {
    // A missing camp or origin ends like a full board: no cell is found, the object is despawned
    // and the caller gets false.
    Camp* camp = CampEngine::ActiveCamp();
    CampCell* cell = nullptr;
    if (camp != nullptr && origin != nullptr)
        cell = camp->FindNearestEmptyCellWithSize(origin, obj.size(), false);
    if (cell == nullptr || !obj.AttachToCampCell(cell, true)) {
        obj.Despawn();
        return false;
    }
    obj.PlayGenerate();
    return true;
}

}  // namespace

bool BehaviourServices::SpawnObjectToTargetCell(CampCell* origin, CampCell* target, int objectID) {
    if (CampEngine* board = CampEngine::Active())
        return board->SpawnObjectToTargetCell(origin, target, objectID);
    if (target == nullptr || !CampObjectFactory::HasInstance()) return false;
    CampObjectBase* obj = CampObjectFactory::Instance()->Make(objectID);
    if (obj == nullptr) return false;
    // A target that cannot take the footprint is not yet a failure; the object moves to the
    // nearest fitting cell, and true then means placed, though not on the target.
    if (!obj->AttachToCampCell(target, true)) return PlaceNear(*obj, target);
    obj->PlayGenerate();
    return true;
}

bool BehaviourServices::SpawnObjectToNearCell(CampCell* origin, int objectID) {
    if (CampEngine* board = CampEngine::Active()) return board->SpawnObjectToNearCell(origin, objectID);
    Camp* camp = CampEngine::ActiveCamp();
    if (origin == nullptr || camp == nullptr || !CampObjectFactory::HasInstance()) return false;
    // Checked before Make, so a full board does not create an object only to despawn it. A free
    // cell may still be too little for a larger footprint, which PlaceNear handles.
    if (camp->GetEmptyCellCount() == 0) return false;
    CampObjectBase* obj = CampObjectFactory::Instance()->Make(objectID);
    if (obj == nullptr) return false;
    return PlaceNear(*obj, origin);
}

void BehaviourServices::WrapAndSpawn(const std::vector<CampObjectBase*>& objects, engine::Vector3 position,
                                     float radius) {
    if (objects.empty()) return;
    // The object service works on a copy, so the loop below still walks the caller's own list.
    std::vector<CampObjectBase*> wrapped = objects;
    if (BoardServices::Current().Objects().WrapAllAndSpawn(wrapped, position, radius)) return;
    Camp* camp = CampEngine::ActiveCamp();
    CampCell* near = camp ? camp->GetNearestCampCellFromWorldPosition(position) : nullptr;
    for (CampObjectBase* obj : objects) {
        if (obj == nullptr || obj->IsTerminated()) continue;
        if (BoardServices::Current().Objects().WrapAndSpawn(*obj, position, radius)) {
            continue;
        }
        // No bubbles yet: straight onto the board. Without room the record keeps no cell and the board
        // rebuild places it.
        CampCell* cell =
            (camp && near) ? camp->FindNearestEmptyCellWithSize(near, obj->size(), false) : nullptr;
        if (cell != nullptr && obj->AttachToCampCell(cell, true))
            obj->PlayGenerate();
        else
            obj->ReleaseCampCell();
    }
}
