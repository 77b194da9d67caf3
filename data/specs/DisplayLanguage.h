#pragma once

#include "engine/services/DeviceInfo.h"

// The language the design texts are shown in (Korean shows the Korean text, every other the English).
class DisplayLanguage {
  public:
    virtual ~DisplayLanguage() = default;
    virtual engine::SystemLanguage Current() = 0;
};

// None set: the texts follow the language the localisation manager chose.
class NullDisplayLanguage : public DisplayLanguage {
  public:
    engine::SystemLanguage Current() override;
};
