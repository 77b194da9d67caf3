#pragma once

// The coin-priced unlock window and the portal-stone bar, laid out on the 720×1280 canvas. The game does
// not open either of them; they are here whole for when it does.
class SpareHudTemplates {
  public:
    static constexpr const char* kUnlockChestName = "PopupUnlockChest";
    static constexpr const char* kPortalStoneBarName = "UIPortalStoneBar";
    static constexpr const char* kMoreCoinController = "UnlockChestMoreCoin";

    static void Register();
};
