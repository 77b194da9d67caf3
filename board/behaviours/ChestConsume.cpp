/*
 * Runs a tapped chest from its lock to its contents. OnConsume stores the caller's callback, picks
 * a chest row once and keeps a copy in chestSpec, then either offers the unlock or spawns the
 * contents. The offer answers later through OnChestUnlockPaid or OnChestUnlockRefused, so the
 * callback stays stored until then. Both answers report false, because the tap that asked opened
 * nothing; a later tap on the unlocked chest opens it from the kept row.
 */
#include "board/behaviours/ChestConsume.h"

#include <fmt/format.h>

#include <vector>

#include "board/CampCell.h"
#include "board/behaviours/ChestUnlockOffer.h"
#include "board/engine/CampEngine.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/CampObjectFactory.h"
#include "board/objects/ObjectSkin.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/CampObjectData.h"
#include "data/saves/CampObjectDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/specs/SpecManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace {
constexpr float CONTENTS_SCATTER_RADIUS = 0.5f;
}

// The lock picture is optional: without a skin or a child named LOCK_IMAGE, goLockImage stays
// empty and ShowLock does nothing.
void ChestConsume::Initialize(CampObjectBase* host) {
    ObjectBehaviour::Initialize(host);
    ObjectSkin* skin = host ? host->newSkin.Get() : nullptr;
    if (skin == nullptr) return;
    if (engine::Transform* lock = skin->transform()->Find(LOCK_IMAGE)) goLockImage = lock->gameObject();
}

void ChestConsume::OnSpawn() {
    // The base sets the consume count to 1, so a chest counts as one use.
    ConsumeBehaviour::OnSpawn();
    CampObjectBase* host = hostObject.Get();
    ShowLock(host && host->IsLocked());
}

void ChestConsume::OnDespawn() {
    // The next chest of this scene object rolls its own contents.
    chestSpec.reset();
    fixedContentsID = 0;
    consumeFinished = nullptr;
}

void ChestConsume::ShowLock(bool locked) {
    if (engine::GameObject* lock = goLockImage.Get()) lock->SetActive(locked);
}

// Takes the callback out of the member before calling it, so a consume started from inside the
// callback can store its own without being overwritten. The explicit null is needed because a
// moved-from std::function has an unspecified state; with it, a second Finish does nothing.
void ChestConsume::Finish(bool result) {
    std::function<void(bool)> finished = std::move(consumeFinished);
    consumeFinished = nullptr;
    if (finished) finished(result);
}

void ChestConsume::OnConsume(std::function<void(bool)> OnFinished) {
    CampObjectBase* host = hostObject.Get();
    consumeFinished = std::move(OnFinished);
    if (host == nullptr) {
        Finish(false);
        return;
    }
    // A row kept from an earlier tap is not rolled again, so the price offered and the contents
    // given come from the same row.
    if (!chestSpec) {
        int contentsID = 0;
        // A fixed id goes before the dice and is used up here; 0 means none was set.
        if (fixedContentsID != 0) {
            contentsID = fixedContentsID;
            fixedContentsID = 0;
        } else if (!host->Spec().chestID.TryRollDice(contentsID)) {
            engine::Log::Error("상자 결과 주사위 실패!!");
            Finish(false);
            return;
        }
        // A missing row leaves chestSpec empty: the locked branch below reports it, and an
        // unlocked chest fails in TrySpawnChestContents. The next tap then picks an id again.
        ChestSpec* row = nullptr;
        SpecManager* specs = SpecManager::Instance();
        if (specs != nullptr && specs->TryGetChestSpec(contentsID, row) && row != nullptr) chestSpec = *row;
    }
    if (host->IsLocked()) {
        if (!chestSpec) {
            // Nothing to price the unlock by: the chest stays locked.
            engine::Log::Error(fmt::format("[Chest] no chest row to unlock {}", host->ObjectID()));
            Finish(false);
            return;
        }
        // No Finish here: the callback waits for the offer's answer.
        ShowConfirmUI();
        return;
    }
    Finish(TrySpawnChestContents());
}

void ChestConsume::ShowConfirmUI() {
    CampObjectBase* host = hostObject.Get();
    if (host == nullptr || !chestSpec) {
        OnChestUnlockRefused();
        return;
    }
    ChestUnlockOffer::Show(*host, *chestSpec, unlockHandle_);
}

// Adds the fixed rolls first, then either a random number of rolls or every face of diceResult.
// With fixedCount 2, minCount 1 and maxCount 3, a random chest makes 2 + 1 to 2 + 3 rolls, so at
// most 5 ids. A failed roll adds nothing, and the same id may come up more than once.
std::vector<int> ChestConsume::RollContents(const ChestSpec& spec) {
    std::vector<int> contents;
    int id = 0;
    if (spec.fixedCount > 0) {
        engine::Log::Info(fmt::format("[Chest] 고정 보상 갯수 : {}", spec.fixedCount));
        for (int i = 0; i < spec.fixedCount; ++i)
            if (spec.diceFixed.TryRollDice(id)) contents.push_back(id);
    }
    if (spec.isRandomChest) {
        // The upper end of an integer Range is exclusive, hence the + 1 that lets maxCount itself
        // come up.
        const int count = engine::Random::Range(spec.minCount, spec.maxCount + 1);
        engine::Log::Info(fmt::format("[Chest] 랜덤 보상 갯수 : {}", count));
        for (int i = 0; i < count; ++i)
            if (spec.diceResult.TryRollDice(id)) contents.push_back(id);
    } else {
        // Nothing is rolled for this part: the chest gives each value the dice lists.
        std::vector<int> faces;
        spec.diceResult.GetAllValues(faces);
        engine::Log::Info(fmt::format("[Chest] 보상 갯수 : {}", faces.size()));
        contents.insert(contents.end(), faces.begin(), faces.end());
    }
    engine::Log::Info(fmt::format("[Chest] 총 상자의 보상 갯수 : {}", contents.size()));
    return contents;
}

// Fails before anything is rolled when the host, the row or the factory is absent, which leaves
// chestSpec in place for another try. Ids the factory cannot make are skipped, so fewer objects
// than ids may appear.
bool ChestConsume::TrySpawnChestContents() {
    CampObjectBase* host = hostObject.Get();
    if (host == nullptr || !chestSpec || !CampObjectFactory::HasInstance()) return false;
    const std::vector<int> contents = RollContents(*chestSpec);
    std::vector<CampObjectBase*> made;
    for (int id : contents)
        if (CampObjectBase* obj = CampObjectFactory::Instance()->Make(id)) {
            // In a bubble until the player unwraps it: no cell.
            obj->ReleaseCampCell();
            made.push_back(obj);
        }
    chestSpec.reset();
    const CampCell* origin = host->campcell();
    CampEngine::WrapIntoBubbles(made, origin ? origin->displayPos : host->transform()->position(),
                                CONTENTS_SCATTER_RADIUS);
    return true;
}

// Called with the price already spent. The record is unlocked before the saves below, or they
// would write the chest as still locked.
void ChestConsume::OnChestUnlockPaid() {
    CampObjectBase* host = hostObject.Get();
    if (host == nullptr || host->data == nullptr) {
        Finish(false);
        return;
    }
    host->data->locked = false;
    ShowLock(false);
    // The opened lock is written with the paid price, so a restart never asks to pay again.
    if (CampObjectDataContainer* objects = DataManager::ObjectData()) objects->SaveToFile();
    if (BasicUserDataContainer* user = DataManager::UserData()) user->SaveToFile();
    Finish(false);
}

// The lock and chestSpec stay as they are, so the next tap offers the same row at the same price.
void ChestConsume::OnChestUnlockRefused() {
    Finish(false);
}

void ChestConsume::OnDestroy() {
    // Expires the weak pointers held by open offers. The handle's deleter does nothing, so this
    // frees no memory and the chest's own lifetime is unaffected.
    unlockHandle_.reset();
    ConsumeBehaviour::OnDestroy();
}
