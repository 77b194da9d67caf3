#pragma once

// Fills what the creatures lend the analytics.
class CreatureSeams {
  public:
    static void Install();
};
