#pragma once

#include "content/CreatureSkinParts.h"

// The parts the creature templates give a skin.
class TemplateCreatureSkinParts : public CreatureSkinParts {
  public:
    void AddSkinParts(engine::GameObject& skin, const std::string& skinName) override;
};
