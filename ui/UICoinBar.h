#pragma once

#include "ui/UICurrencyBar.h"

// The coin counter; its shop button does nothing.
class UICoinBar : public UICurrencyBar {
  protected:
    int SavedValue(const BasicUserDataContainer& user) const override;
    engine::Event<>& Notifier(BasicUserDataContainer& user) const override;
};
