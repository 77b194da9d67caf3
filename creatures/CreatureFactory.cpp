/*
 * Hands out creature scene objects, taking a pooled one with the same spec id before building a
 * new one from the template. A built creature gets its spec through DragonBase::Initialize, while
 * a pooled one keeps the skin and state machine it already has. Both are then tied to a save
 * record, the caller's or a fresh one. Despawn closes the cycle by filing the creature under the
 * id that CreateCreature searches.
 */
#include "creatures/CreatureFactory.h"

#include <fmt/format.h>

#include "creatures/DragonBase.h"
#include "data/GameConst.h"
#include "data/registries/AssetManager.h"
#include "data/saves/CampCreatureDataContainer.h"
#include "data/saves/CampDragonData.h"
#include "data/saves/DataManager.h"
#include "data/specs/SpecManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void CreatureFactory::Initialize() {
    if (AssetManager* assets = AssetManager::Instance())
        creatureTemplate = assets->GetAssetTemplate(CREATURE_TEMPLATE);
    if (creatureTemplate.empty())
        engine::Log::Error(fmt::format("[CreatureFactory] template {} not found", CREATURE_TEMPLATE));
}

// The state machine is not started here: the creature comes back spawned, scaled and tied to its
// record, and ActivateFSM is a separate call.
DragonBase* CreatureFactory::CreateCreature(int creatureID, CampDragonData* data) {
    CreatureSpec* spec = nullptr;
    SpecManager* specs = SpecManager::Instance();
    if (!specs || !specs->TryGetCreatureSpec(creatureID, spec) || !spec) {
        engine::Log::Error(fmt::format("[CreatureFactory] 크리처 스펙을 찾을 수 없습니다. {}", creatureID));
        return nullptr;
    }
    DragonBase* creature = nullptr;
    if (TryGetPooledCreature(spec->creatureID, creature)) {
        creature->OnSpawn();
    } else {
        if (creatureTemplate.empty()) Initialize();
        engine::GameObject* made = nullptr;
        if (AssetManager* assets = AssetManager::Instance())
            made = assets->InstantiateAssetTemplate(creatureTemplate.empty() ? CREATURE_TEMPLATE
                                                                             : creatureTemplate);
        creature = made ? made->GetComponent<DragonBase>() : nullptr;
        if (!creature) {
            engine::Log::Error(
                fmt::format("[CreatureFactory] no creature from template {}", CREATURE_TEMPLATE));
            if (made) engine::Object::Destroy(made);
            return nullptr;
        }
        creature->Initialize(spec);
        creature->OnSpawn();
    }
    // The record is made only once there is a creature to own it.
    if (!data) {
        CampCreatureDataContainer* container = DataManager::CreatureData();
        if (!container) {
            engine::Log::Error("[CreatureFactory] no creature save to hold a new record");
            // The creature is already spawned, so it goes into the pool instead of staying in the
            // scene without a record.
            Despawn(creature);
            return nullptr;
        }
        // The creature keeps this pointer, so the record must stay at its address until OnDespawn
        // lets go of it.
        data = &container->Add(CampDragonData(*spec));
    }
    // Written on reuse as well, which also wipes the x sign that SetLookDir left on a pooled
    // creature's pivot.
    if (engine::Transform* pivot = creature->Pivot()) {
        const float s = GameConst::CREATURE_SKIN_SCALE;
        pivot->SetLocalScale(engine::Vector3{s, s, s});
    }
    creature->SetCreatureData(data);
    creature->gameObject()->SetName(fmt::format("{}_{}", spec->skinName, data->uid));
    return creature;
}

bool CreatureFactory::TryGetPooledCreature(int creatureID, DragonBase*& out) {
    out = nullptr;
    auto it = dicPool.find(creatureID);
    if (it == dicPool.end()) return false;
    std::vector<engine::Ref<DragonBase>>& pool = it->second;
    while (!pool.empty()) {
        DragonBase* pooled = pool.back().Get();
        // The entry leaves the pool whether or not its creature still exists, so dead references
        // are weeded out on the way.
        pool.pop_back();
        if (pooled) {
            out = pooled;
            return true;
        }
    }
    return false;
}

void CreatureFactory::Despawn(DragonBase* creature) {
    if (!creature) return;
    creature->OnDespawn();
    creature->transform()->SetParent(transform(), true);
    dicPool[creature->Spec().creatureID].push_back(engine::Ref<DragonBase>(creature));
}
