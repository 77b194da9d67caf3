#pragma once

// Fills what the creatures lend the analytics and the board's object factory.
class CreatureSeams {
  public:
    static void Install();
};
