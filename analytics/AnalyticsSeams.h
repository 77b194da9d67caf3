#pragma once

// Connects the board's land hooks and the saves to the analytics manager.
class AnalyticsSeams {
  public:
    static void Install();
};
