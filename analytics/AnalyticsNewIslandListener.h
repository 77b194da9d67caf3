#pragma once

#include "data/saves/NewIslandListener.h"

// Keeps the island size of a new player for the island grab record.
class AnalyticsNewIslandListener : public NewIslandListener {
  public:
    void OnNewIslandSize(int size) override;
};
