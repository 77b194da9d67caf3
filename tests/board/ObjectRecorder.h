/*
 * A test double for the object service that turns each request into an entry in a public list or a
 * counter. The switches decide whether bubbles and skills accept; a refused request returns false
 * and leaves no trace in the lists. Install makes a recorder the current service and returns it
 * for the test to read.
 */
#pragma once

#include <fmt/format.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardServices.h"
#include "board/CampCell.h"
#include "board/objects/ObjectService.h"
#include "board/quests/EventManager.h"

namespace boardtest {

// Records what board objects ask of the pieces above them. Bubbles and skills are there unless switched off;
// with questsToBus the quests go on to the quest bus as in play.
class ObjectRecorder : public ObjectService {
  public:
    bool bubbles = true;
    bool skillsStart = true;
    bool questsToBus = false;

    std::vector<std::pair<QuestType, int>> quests;
    // Plain pointers that keep nothing alive: once an object may have been destroyed, compare them
    // but do not follow them.
    std::vector<CampObjectBase*> wrapped;
    // Runs in step with wrapped, one radius for each object.
    std::vector<float> wrapRadii;
    // Filled by WrapAllAndSpawn alone, so its indexes match those of wrapped only while
    // WrapAndSpawn has not been used.
    std::vector<engine::Vector3> wrapPositions;
    std::vector<std::string> effects;
    std::vector<std::string> skills;
    int notEnoughCell = 0;
    int statuePopups = 0;
    int coinPopups = 0;
    int pearlTutorials = 0;
    int manaTutorials = 0;

    // Installs a recorder as the objects' service of the current services.
    static std::shared_ptr<ObjectRecorder> Install() {
        auto recorder = std::make_shared<ObjectRecorder>();
        BoardServices::Current().SetObjects(recorder);
        return recorder;
    }

    void RaiseQuest(QuestType type, int chainID) override {
        quests.emplace_back(type, chainID);
        // The quest is noted before it is passed on, so quests that a bus handler raises in turn
        // are listed after the one that caused them.
        if (questsToBus) EventManager::RaiseQuest(type, chainID);
    }
    bool WrapAndSpawn(CampObjectBase& object, engine::Vector3, float radius) override {
        if (!bubbles) return false;
        wrapped.push_back(&object);
        wrapRadii.push_back(radius);
        return true;
    }
    bool WrapAllAndSpawn(std::vector<CampObjectBase*>& objects, engine::Vector3 position,
                         float radius) override {
        if (!bubbles) return false;
        // The shared position and radius are repeated for each object. An empty list records
        // nothing and still counts as accepted.
        for (CampObjectBase* object : objects) {
            wrapped.push_back(object);
            wrapRadii.push_back(radius);
            wrapPositions.push_back(position);
        }
        return true;
    }
    void AddCampFX(const char* resourceName, float, CampCell&) override {
        effects.emplace_back(resourceName);
    }
    bool AddCampClarifySkill(Camp&, CampCell& origin, int healAmount, int splitCount) override {
        if (!skillsStart) return false;
        // The text is the format tests compare with: a heal of 5 with split 2 from cell (3,4)
        // reads "heal 5 2 at 3,4".
        skills.push_back(
            fmt::format("heal {} {} at {},{}", healAmount, splitCount, origin.posX, origin.posY));
        return true;
    }
    bool AddCampManaSkill(Camp&, CampCell& origin, int manaAmount) override {
        if (!skillsStart) return false;
        skills.push_back(fmt::format("mana {} at {},{}", manaAmount, origin.posX, origin.posY));
        return true;
    }
    void AddNotEnoughCellEffect(engine::Vector3) override { ++notEnoughCell; }
    void ShowFirstAncientStatuePopup1() override { ++statuePopups; }
    void ShowCoinConsumePopup1() override { ++coinPopups; }
    void StartPearlConsumeTutorial() override { ++pearlTutorials; }
    void StartFirstManaStoneConsume() override { ++manaTutorials; }
};

}  // namespace boardtest
