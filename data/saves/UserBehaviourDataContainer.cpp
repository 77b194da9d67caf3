/*
 * Hands out ids, steps the quest cycle and records the best level reached per quest target, all in
 * the inherited save fields. Progress is nested, quest type first and then target, and both levels
 * are searched from the front. UpdateQuestProgressLevel calls MarkDirty when it raises a level;
 * the id, cycle and reset methods change only the fields in memory.
 */
#include "data/saves/UserBehaviourDataContainer.h"

#include <fmt/format.h>

#include <limits>

#include "data/specs/SpecManager.h"
#include "engine/core/Log.h"

namespace {

int NextSequence(int& sequence, const char* what) {
    // Raising the largest int would overflow, which is undefined, so from then on the same last
    // number is returned and logged each time.
    if (sequence == std::numeric_limits<int>::max()) {
        engine::Log::Error(fmt::format("[Error] {} sequence is used up", what));
        return sequence;
    }
    return ++sequence;
}

}  // namespace

int UserBehaviourDataContainer::GetCreatureSeq() {
    return NextSequence(seqCreature, "creature");
}
int UserBehaviourDataContainer::GetHouseSeq() {
    return NextSequence(seqHouse, "house");
}

void UserBehaviourDataContainer::IncreaseQuestCycle() {
    questCycleIndex += 1;
    SpecManager* specs = SpecManager::Instance();
    // With 5 cycles, index 4 becomes 5 and wraps to 0. Without a SpecManager the count is unknown
    // and the index also returns to 0.
    if (!specs || questCycleIndex >= specs->GetQuestCycleCount()) questCycleIndex = 0;
}

bool UserBehaviourDataContainer::TryGetQuestProgressLevel(QuestType type, int targetID,
                                                          int& questLevel) const {
    questLevel = 0;
    for (const QuestTypeProgress& progress : listQuestTypeProgress) {
        if (progress.questType != static_cast<int>(type)) continue;
        for (const QuestProgress& entry : progress.listProgress) {
            if (entry.targetID == targetID) {
                questLevel = entry.questLevel;
                return true;
            }
        }
        // A type has a single element, so once its targets are searched there is no need to look
        // further.
        return false;
    }
    return false;
}

void UserBehaviourDataContainer::UpdateQuestProgressLevel(QuestType type, int targetID, int level) {
    QuestTypeProgress* typeProgress = nullptr;
    for (QuestTypeProgress& progress : listQuestTypeProgress) {
        if (progress.questType == static_cast<int>(type)) {
            typeProgress = &progress;
            break;
        }
    }
    if (typeProgress == nullptr) {
        listQuestTypeProgress.push_back(QuestTypeProgress{static_cast<int>(type), {}});
        // Taken after the push, which may have moved the elements.
        typeProgress = &listQuestTypeProgress.back();
    }
    QuestProgress* entry = nullptr;
    for (QuestProgress& candidate : typeProgress->listProgress) {
        if (candidate.targetID == targetID) {
            entry = &candidate;
            break;
        }
    }
    if (entry == nullptr) {
        // Starts at 0, so the first positive level counts as a raise below.
        typeProgress->listProgress.push_back(QuestProgress{targetID, 0});
        entry = &typeProgress->listProgress.back();
    }
    // An equal or lower level changes nothing and causes no write: a stored 3 stays 3 when 2 is
    // reported.
    if (entry->questLevel < level) {
        entry->questLevel = level;
        MarkDirty();
    }
}

void UserBehaviourDataContainer::Reset() {
    seqCreature = 0;
    seqHouse = 0;
    heavledLandCount = 0;
    questCycleIndex = 0;
    listQuestTypeProgress.clear();
    // Assigning a fresh record restores defaults that are not zero, such as NEVER_EARNED and a
    // currentManaReqSequence of 1.
    chestIsland = ChestIslandData();
}
