#pragma once

#include "ui/UICurrencyBar.h"

// The pearl counter; its shop button does nothing.
class UIPearlBar : public UICurrencyBar {
  protected:
    int SavedValue(const BasicUserDataContainer& user) const override;
    engine::Event<>& Notifier(BasicUserDataContainer& user) const override;
};
