#pragma once

#include <memory>

class QuestInfoSource;
class TutorialProgress;

// Where the HUD finds what the layers above lend it. A null service stands in until one is set; setting
// none brings the null one back.
class UIServices {
  public:
    static QuestInfoSource& Quests();
    static TutorialProgress& Tutorials();

    static void SetQuests(std::unique_ptr<QuestInfoSource> service);
    static void SetTutorials(std::unique_ptr<TutorialProgress> service);

    // Drops every set service.
    static void ResetAll();
};
