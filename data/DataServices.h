#pragma once

#include <memory>

class DisplayLanguage;
class NewIslandListener;
class NewUserListener;
class QuestEventRaiser;

// Where the saves and the design data find what the layers above lend them. A null service stands in
// until one is set; setting none brings the null one back.
class DataServices {
  public:
    static NewUserListener& NewUser();
    static NewIslandListener& NewIsland();
    static QuestEventRaiser& Quests();
    static DisplayLanguage& Language();

    static void SetNewUser(std::unique_ptr<NewUserListener> service);
    static void SetNewIsland(std::unique_ptr<NewIslandListener> service);
    static void SetQuests(std::unique_ptr<QuestEventRaiser> service);
    static void SetLanguage(std::unique_ptr<DisplayLanguage> service);

    // Drops every set service.
    static void ResetAll();
};
