#include "ui/UIServices.h"

#include "ui/QuestInfoSource.h"
#include "ui/TutorialProgress.h"

namespace {

std::unique_ptr<QuestInfoSource>& QuestsSlot() {
    static std::unique_ptr<QuestInfoSource> service;
    return service;
}

std::unique_ptr<TutorialProgress>& TutorialsSlot() {
    static std::unique_ptr<TutorialProgress> service;
    return service;
}

}  // namespace

QuestInfoSource& UIServices::Quests() {
    static NullQuestInfoSource none;
    return QuestsSlot() ? *QuestsSlot() : none;
}

TutorialProgress& UIServices::Tutorials() {
    static NullTutorialProgress none;
    return TutorialsSlot() ? *TutorialsSlot() : none;
}

void UIServices::SetQuests(std::unique_ptr<QuestInfoSource> service) {
    QuestsSlot() = std::move(service);
}

void UIServices::SetTutorials(std::unique_ptr<TutorialProgress> service) {
    TutorialsSlot() = std::move(service);
}

void UIServices::ResetAll() {
    QuestsSlot().reset();
    TutorialsSlot().reset();
}
