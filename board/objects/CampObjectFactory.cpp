/*
 * Turns design rows and save records into live board objects, and keeps despawned ones in a pool
 * per object id for reuse. Make adds a new record and Load takes a saved one; both then go through
 * implSpawn, which binds the record and registers the object, and PostMakeProcess, which runs the
 * spawn hooks. CreateChestIsland takes a shorter path with no record. Initialize has to run before
 * the first object is built, because CreateCampObject clones the template it loads.
 */
#include "board/objects/CampObjectFactory.h"

#include <fmt/format.h>

#include "board/BoardServices.h"
#include "board/CampDisplayManager.h"
#include "board/CreatureService.h"
#include "board/behaviours/ChestConsume.h"
#include "board/engine/CampEngine.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/CampObjectManager.h"
#include "board/quests/QuestBehaviour.h"
#include "data/Utils.h"
#include "data/registries/AssetManager.h"
#include "data/saves/CampObjectData.h"
#include "data/saves/CampObjectDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/specs/ObjectSpec.h"
#include "data/specs/SpecManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

namespace {

// Chests of these chains start locked when they are made new.
bool IsLockedOnMake(ObjectChainType chain) {
    const int c = static_cast<int>(chain);
    // Both ends of the range count: 3051 and 3070 are locked, 3071 is not. Only Make asks this, so
    // a loaded chest keeps the lock state in its record.
    return (c >= 3051 && c <= 3070) || c == 3501 || c == 3502;
}

void LogMissingSpec(int objectID) {
    engine::Log::Error(fmt::format("[ObjectFactory] 오브젝트 스펙을 찾을 수 없습니다. {}", objectID));
}

}  // namespace

engine::Transform* CampObjectFactory::ObjectParent() {
    if (!CampDisplayManager::HasInstance()) return nullptr;
    engine::GameObject* container = CampDisplayManager::Instance()->objectContainer.Get();
    return container ? container->transform() : nullptr;
}

void CampObjectFactory::Initialize() {
    campObjectTemplate = AssetManager::Instance()->GetAssetTemplate(OBJECT_TEMPLATE);
}

// True guarantees a non-null spec, so callers dereference it unchecked. A failure is logged here,
// which is why they just return null.
bool CampObjectFactory::TryGetSpec(int objectID, ObjectSpec*& spec) const {
    spec = nullptr;
    SpecManager* specs = SpecManager::Instance();
    if (specs == nullptr || !specs->TryGetObjectSpec(objectID, spec) || spec == nullptr) {
        LogMissingSpec(objectID);
        return false;
    }
    return true;
}

CampObjectBase* CampObjectFactory::Make(int objectID) {
    // Zero means no fixed chest contents and no fixed quest.
    return Make(objectID, 0, 0);
}

CampObjectBase* CampObjectFactory::Make(int objectID, int fixedChestContents, int fixedQuestID) {
    ObjectSpec* spec = nullptr;
    if (!TryGetSpec(objectID, spec)) return nullptr;
    CampObjectDataContainer* container = DataManager::ObjectData();
    if (container == nullptr) {
        engine::Log::Error(fmt::format("[ObjectFactory] no object save to add {} to", objectID));
        return nullptr;
    }
    // The record must exist before the spawn, since implSpawn binds it to the object and puts its
    // uid in the name.
    CampObjectData& record = container->Add(CampObjectData(*spec));
    CampObjectBase* obj = implSpawn(*spec, &record);
    if (obj == nullptr) {
        // No object, no record.
        container->Remove(record);
        return nullptr;
    }
    // Fixed contents, fixed quest and the lock are all set before PostMakeProcess, so they are in
    // place when OnSpawn runs.
    if (fixedChestContents != 0 && obj->HasChestConsumeBehaviour())
        if (auto* chest = dynamic_cast<ChestConsume*>(obj->Behaviour(CampObjectBase::BehaviourSlot::Consume)))
            chest->SetFixedContents(fixedChestContents);
    if (fixedQuestID != 0 && obj->HasQuestBehaviour())
        if (auto* quest = dynamic_cast<QuestBehaviour*>(obj->Behaviour(CampObjectBase::BehaviourSlot::Quest)))
            quest->SetFixedQuestID(fixedQuestID);
    if (obj->HasChestConsumeBehaviour() && IsLockedOnMake(obj->ChainType())) record.locked = true;
    PostMakeProcess(*obj);
    // A statue that finds no quest leaves while it spawns: nothing was made.
    return obj->IsTerminated() ? nullptr : obj;
}

CampObjectBase* CampObjectFactory::Load(CampObjectData& objData) {
    // This id is passed over without the missing-spec error.
    if (objData.objectID == SKIPPED_OBJECT_ID) return nullptr;
    ObjectSpec* spec = nullptr;
    if (!TryGetSpec(objData.objectID, spec)) return nullptr;
    CampObjectBase* obj = implSpawn(*spec, &objData);
    if (obj == nullptr) return nullptr;
    PostMakeProcess(*obj);
    return obj->IsTerminated() ? nullptr : obj;
}

CampObjectBase* CampObjectFactory::CreateChestIsland() {
    ObjectSpec* spec = nullptr;
    if (!TryGetSpec(CHEST_ISLAND_OBJECT_ID, spec)) return nullptr;
    CampObjectBase* obj = PopPooledObject(*spec);
    if (obj == nullptr) return nullptr;
    obj->gameObject()->SetName(obj->gameObject()->name() + "ChestIsland");
    // There is no record here, so Initialize is not called; the flag is cleared by hand so that a
    // reused instance does not start out terminated.
    obj->isTerminated = false;
    obj->gameObject()->SetActive(true);
    obj->OnSpawn();
    return obj;
}

CampObjectBase* CampObjectFactory::PopPooledObject(const ObjectSpec& spec) {
    std::vector<engine::Ref<CampObjectBase>>& pool = dicCampObjectPool[spec.objectID];
    CampObjectBase* obj = nullptr;
    // Takes the oldest entry first. A reference whose object is gone yields null and is dropped,
    // and the loop goes on until it finds a live object or the pool is empty.
    while (obj == nullptr && !pool.empty()) {
        obj = pool.front().Get();
        pool.erase(pool.begin());
    }
    if (obj == nullptr) obj = CreateCampObject(spec);
    if (obj == nullptr) return nullptr;
    obj->gameObject()->SetName(fmt::format("{}_{}", spec.objectID, objSEQ));
    objSEQ += 1;
    return obj;
}

// The record must not be null, as its uid is read here. The uid is appended with no separator: id
// 1201 with sequence 7 and uid 45 gives "1201_745".
CampObjectBase* CampObjectFactory::implSpawn(const ObjectSpec& spec, CampObjectData* record) {
    CampObjectBase* obj = PopPooledObject(spec);
    if (obj == nullptr) return nullptr;
    obj->Initialize(record);
    obj->gameObject()->SetName(obj->gameObject()->name() + std::to_string(record->uid));
    obj->gameObject()->SetActive(true);
    // A reused object shows its own scale again, not where a stopped curve left it.
    obj->UpdateScale();
    if (obj->CheckCreateNewObject()) obj->ShowNewObjectEffect();
    // Registered before PostMakeProcess, so the manager already holds the object when OnSpawn
    // runs.
    CampObjectManager::Instance()->AddCampObject(obj);
    // Every level-1 egg made tells the collection badge to look again.
    if (CampObjectManager::IsEggChain(obj->ChainType()) && obj->Level() == 1)
        CampObjectManager::Instance()->EGG_MADE();
    return obj;
}

CampObjectBase* CampObjectFactory::CreateCampObject(const ObjectSpec& spec) {
    dicCampObjectPool[spec.objectID];
    engine::GameObject* go =
        campObjectTemplate.empty() ? nullptr : engine::Templates::Instantiate(campObjectTemplate);
    if (go == nullptr) {
        engine::Log::Error(fmt::format("[ObjectFactory] no board object template \"{}\"", OBJECT_TEMPLATE));
        return nullptr;
    }
    CampObjectBase* obj = nullptr;
    if (spec.chainType == ObjectChainType::CreatureHouse)
        obj = BoardServices::Current().Creatures().MakeHouse(*go);
    // Every other chain, and a house the service could not make, gets the plain base component.
    if (obj == nullptr) obj = go->AddComponent<CampObjectBase>();
    go->SetActive(false);
    if (engine::Transform* parent = ObjectParent()) go->transform()->SetParent(parent, true);
    // The row and behaviours are set once per instance. Pools are keyed by object id, so a reused
    // object already has the right ones.
    obj->SetSpec(&spec);
    obj->AttachBehaviours();
    return obj;
}

void CampObjectFactory::PostMakeProcess(CampObjectBase& obj) {
    obj.OnSpawn();
    // Discovery runs after OnSpawn, and only when an active board already counts this id as
    // discovered.
    if (CampEngine* board = CampEngine::Active(); board && board->CheckIsDiscovered(obj.ObjectID()))
        obj.OnDiscover();
}

void CampObjectFactory::Despawn(CampObjectBase* obj) {
    if (obj == nullptr) return;
    obj->OnDespawn();
    obj->gameObject()->SetActive(false);
    obj->transform()->SetParent(transform(), true);
    std::vector<engine::Ref<CampObjectBase>>& pool = dicCampObjectPool[obj->ObjectID()];
    // A second despawn of the same object must not add it twice, or two later pops would hand one
    // instance to two owners.
    for (const auto& held : pool)
        if (held.Get() == obj) return;
    pool.emplace_back(obj);
}
