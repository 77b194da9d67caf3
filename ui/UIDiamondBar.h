#pragma once

#include "ui/UICurrencyBar.h"

// The diamond counter: plays no animation; its shop button opens the egg shop.
class UIDiamondBar : public UICurrencyBar {
  public:
    void OnButtonShop() override;

  protected:
    int SavedValue(const BasicUserDataContainer& user) const override;
    engine::Event<>& Notifier(BasicUserDataContainer& user) const override;
    bool PlaysAnimation() const override { return false; }
};
