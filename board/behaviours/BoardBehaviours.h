#pragma once

// Registers the object behaviours and the statue quest with the object base, by kind; the board engine
// starts the quest manager.
class BoardBehaviours {
  public:
    static void Register();
};
