/*
 * Keeps one process-wide slot per HUD service and routes the static getters, setters and reset to
 * it. Setters take ownership of the service passed in.
 */
#include "ui/UIServices.h"

#include "engine/services/ServiceSlot.h"
#include "ui/QuestInfoSource.h"
#include "ui/TutorialProgress.h"

namespace {

struct Slots {
    engine::ServiceSlot<QuestInfoSource, NullQuestInfoSource> quests;
    engine::ServiceSlot<TutorialProgress, NullTutorialProgress> tutorials;
};

Slots& All() {
    // Built on the first call, so other static initialisers can use the services whatever their
    // order.
    static Slots slots;
    return slots;
}

}  // namespace

QuestInfoSource& UIServices::Quests() {
    return All().quests.Get();
}

TutorialProgress& UIServices::Tutorials() {
    return All().tutorials.Get();
}

void UIServices::SetQuests(std::unique_ptr<QuestInfoSource> service) {
    All().quests.Set(std::move(service));
}

void UIServices::SetTutorials(std::unique_ptr<TutorialProgress> service) {
    All().tutorials.Set(std::move(service));
}

void UIServices::ResetAll() {
    All().quests.Reset();
    All().tutorials.Reset();
}
