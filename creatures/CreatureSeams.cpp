#include "creatures/CreatureSeams.h"

#include <fmt/format.h>

#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/engine/CampEngine.h"
#include "board/engine/CampEngineSeams.h"
#include "creatures/CreatureFactory.h"
#include "creatures/CreatureHooks.h"
#include "creatures/DragonBase.h"
#include "creatures/DragonManager.h"
#include "data/CampDragonData.h"
#include "data/Static.h"
#include "engine/core/Log.h"

void CreatureSeams::Install() {
    CampEngineSeams::Creatures& seam = CampEngineSeams::Instance().creatures;
    seam.init = [] { DragonManager::Instance().Init(); };
    seam.initializeFactory = [] {
        if (CreatureFactory* factory = CreatureFactory::Instance()) factory->Initialize();
    };
    seam.setCamp = [](Camp& camp) { DragonManager::Instance().SetCamp(&camp); };
    seam.makeCreature = [](CampDragonData& data, engine::Vector3 position) {
        DragonBase* creature = DragonManager::Instance().MakeCreature(data);
        if (!creature) return false;
        creature->SetPosition(engine::Vector3{position.x, position.y, 0.0f});
        return true;
    };
    seam.activateAllCreatures = [] { DragonManager::Instance().ActivateAllCreatures(); };
    seam.totalPower = [] { return DragonManager::Instance().totalpower; };
    seam.subscribeTotalPowerChanged = [](std::function<void()> listener) {
        DragonManager::Instance().TOTALDRAGONPOWER_CHANGED.Add(std::move(listener));
    };
    seam.testAddCreature = [](int creatureID) {
        Camp* camp = Static::testcampengine ? Static::testcampengine->camp() : nullptr;
        CampCell* cell = camp ? camp->FindCenterEmptyCell() : nullptr;
        if (!cell) {
            engine::Log::Warning(fmt::format("[Creature] no open cell for the test creature {}", creatureID));
            return;
        }
        DragonManager::Instance().HatchFromEgg(creatureID, cell->displayPos);
    };
    CreatureHooks::Instance().playDragonAsleep = [] {
        if (Static::testcampengine) Static::testcampengine->PlayDragonAsleep();
    };
}
