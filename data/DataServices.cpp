#include "data/DataServices.h"

#include "data/saves/NewIslandListener.h"
#include "data/saves/NewUserListener.h"
#include "data/saves/QuestEventRaiser.h"
#include "data/specs/DisplayLanguage.h"

namespace {

// The set service of a kind, or its null one.
template <typename Service, typename Null>
class Slot {
  public:
    Service& Get() { return _service ? *_service : _none; }
    void Set(std::unique_ptr<Service> service) { _service = std::move(service); }

  private:
    std::unique_ptr<Service> _service;
    Null _none;
};

Slot<NewUserListener, NullNewUserListener>& NewUserSlot() {
    static Slot<NewUserListener, NullNewUserListener> slot;
    return slot;
}

Slot<NewIslandListener, NullNewIslandListener>& NewIslandSlot() {
    static Slot<NewIslandListener, NullNewIslandListener> slot;
    return slot;
}

Slot<QuestEventRaiser, NullQuestEventRaiser>& QuestsSlot() {
    static Slot<QuestEventRaiser, NullQuestEventRaiser> slot;
    return slot;
}

Slot<DisplayLanguage, NullDisplayLanguage>& LanguageSlot() {
    static Slot<DisplayLanguage, NullDisplayLanguage> slot;
    return slot;
}

}  // namespace

NewUserListener& DataServices::NewUser() {
    return NewUserSlot().Get();
}

NewIslandListener& DataServices::NewIsland() {
    return NewIslandSlot().Get();
}

QuestEventRaiser& DataServices::Quests() {
    return QuestsSlot().Get();
}

DisplayLanguage& DataServices::Language() {
    return LanguageSlot().Get();
}

void DataServices::SetNewUser(std::unique_ptr<NewUserListener> service) {
    NewUserSlot().Set(std::move(service));
}

void DataServices::SetNewIsland(std::unique_ptr<NewIslandListener> service) {
    NewIslandSlot().Set(std::move(service));
}

void DataServices::SetQuests(std::unique_ptr<QuestEventRaiser> service) {
    QuestsSlot().Set(std::move(service));
}

void DataServices::SetLanguage(std::unique_ptr<DisplayLanguage> service) {
    LanguageSlot().Set(std::move(service));
}

void DataServices::ResetAll() {
    NewUserSlot().Set(nullptr);
    NewIslandSlot().Set(nullptr);
    QuestsSlot().Set(nullptr);
    LanguageSlot().Set(nullptr);
}
