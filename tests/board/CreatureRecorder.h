/*
 * A test double for the creature service: its overrides append to public lists or bump counters,
 * and its answers come from public fields that a test sets beforehand. Install puts a fresh
 * recorder into the current BoardServices and hands back the same shared pointer, so the test and
 * the board work on one object. Calls that are not overridden here fall through to
 * NullCreatureService.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardServices.h"
#include "board/CreatureService.h"
#include "engine/core/Math.h"

namespace boardtest {

// Stands in for the creatures: records what the board asks and answers as set (by default as no creatures).
class CreatureRecorder : public NullCreatureService {
  public:
    DragonBase* creatureUnderCollider = nullptr;
    // Answers both CanHatch and Hatch. A refused Hatch is still listed in hatched, so a test must
    // look at the answer and the list separately.
    bool canHatch = false;
    int power = 0;
    std::vector<std::string> calls;
    std::vector<std::pair<int, engine::Vector3>> hatched;
    std::vector<engine::Vector3> made;
    std::vector<int> testCreatures;
    int subscriptions = 0;
    int powerReads = 0;
    int wakes = 0;

    // Installs a recorder as the creatures' service of the current services.
    static std::shared_ptr<CreatureRecorder> Install() {
        auto recorder = std::make_shared<CreatureRecorder>();
        BoardServices::Current().SetCreatures(recorder);
        return recorder;
    }

    bool MakeCreature(CampDragonData&, engine::Vector3 position) override {
        made.push_back(position);
        return true;
    }
    void WakeAllDragonUp() override { ++wakes; }
    int TotalPower() override {
        ++powerReads;
        return power;
    }
    // Says yes but keeps no listener, so changing power later notifies nobody.
    bool SubscribeTotalPowerChanged(TotalPowerListener&) override {
        ++subscriptions;
        return true;
    }
    void UnsubscribeTotalPowerChanged(TotalPowerListener&) override {}
    void TestAddCreature(int creatureID) override { testCreatures.push_back(creatureID); }
    // Gives the same answer for every collider, whichever one is asked about.
    DragonBase* CreatureOfCollider(engine::Collider2D&) override { return creatureUnderCollider; }
    void OnSelect(DragonBase&) override { calls.emplace_back("select"); }
    void OnDeselect(DragonBase&) override { calls.emplace_back("deselect"); }
    void OnDragBegin(DragonBase&) override { calls.emplace_back("dragBegin"); }
    void OnDragEnd(DragonBase&) override { calls.emplace_back("dragEnd"); }
    bool CanHatch() override { return canHatch; }
    bool Hatch(int creatureID, engine::Vector3 world) override {
        hatched.emplace_back(creatureID, world);
        return canHatch;
    }
};

}  // namespace boardtest
