#pragma once

// The board-object template, the fallback object skin and the guide and effect templates of board objects.
class BoardObjectTemplates {
  public:
    static void Register();
};
