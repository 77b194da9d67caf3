#pragma once

#include "data/specs/DisplayLanguage.h"

// A display language that stays as given.
class FixedDisplayLanguage : public DisplayLanguage {
  public:
    explicit FixedDisplayLanguage(engine::SystemLanguage language) : _language(language) {}
    engine::SystemLanguage Current() override { return _language; }

  private:
    engine::SystemLanguage _language;
};
