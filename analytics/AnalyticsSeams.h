#pragma once

// Connects the saves to the analytics manager.
class AnalyticsSeams {
  public:
    static void Install();
};
