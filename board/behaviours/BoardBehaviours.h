#pragma once

// Registers the object behaviours and the statue quest with the object base, by kind, and the factory's
// fixed chest contents and fixed quest ids; the board engine starts the quest manager.
class BoardBehaviours {
  public:
    static void Register();
};
