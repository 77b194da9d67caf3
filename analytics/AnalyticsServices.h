#pragma once

#include <memory>

class CreatureFacts;

// Where the analytics find what the layers above lend them. A null service stands in until one is set;
// setting none brings the null one back.
class AnalyticsServices {
  public:
    static CreatureFacts& Creatures();
    static void SetCreatures(std::unique_ptr<CreatureFacts> service);

    // Drops every set service.
    static void ResetAll();
};
