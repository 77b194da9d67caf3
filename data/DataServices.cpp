/*
 * Holds one slot for each of four services that the data layer borrows, behind static getters and
 * setters, so its code can call them without knowing who implements them. The setters take
 * ownership and the getters hand out a reference from the slot.
 */
#include "data/DataServices.h"

#include "data/saves/NewIslandListener.h"
#include "data/saves/NewUserListener.h"
#include "data/saves/QuestEventRaiser.h"
#include "data/specs/DisplayLanguage.h"
#include "engine/services/ServiceSlot.h"

namespace {

struct Slots {
    engine::ServiceSlot<NewUserListener, NullNewUserListener> newUser;
    engine::ServiceSlot<NewIslandListener, NullNewIslandListener> newIsland;
    engine::ServiceSlot<QuestEventRaiser, NullQuestEventRaiser> quests;
    engine::ServiceSlot<DisplayLanguage, NullDisplayLanguage> language;
};

// Built on first use, so a service can be set or asked for even during static initialisation.
Slots& All() {
    static Slots slots;
    return slots;
}

}  // namespace

// A later SetNewUser or ResetAll can replace the object behind this reference, so fetch it again
// instead of keeping it.
NewUserListener& DataServices::NewUser() {
    return All().newUser.Get();
}

NewIslandListener& DataServices::NewIsland() {
    return All().newIsland.Get();
}

QuestEventRaiser& DataServices::Quests() {
    return All().quests.Get();
}

DisplayLanguage& DataServices::Language() {
    return All().language.Get();
}

void DataServices::SetNewUser(std::unique_ptr<NewUserListener> service) {
    All().newUser.Set(std::move(service));
}

void DataServices::SetNewIsland(std::unique_ptr<NewIslandListener> service) {
    All().newIsland.Set(std::move(service));
}

void DataServices::SetQuests(std::unique_ptr<QuestEventRaiser> service) {
    All().quests.Set(std::move(service));
}

void DataServices::SetLanguage(std::unique_ptr<DisplayLanguage> service) {
    All().language.Set(std::move(service));
}

void DataServices::ResetAll() {
    All().newUser.Reset();
    All().newIsland.Reset();
    All().quests.Reset();
    All().language.Reset();
}
