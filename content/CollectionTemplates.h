#pragma once

// The my-dragons collection popup with its chain tab and list slot, laid out on the 720×1280 canvas.
class CollectionTemplates {
  public:
    static constexpr const char* POPUP = "PopupMyDragons";
    static constexpr const char* TYPE_SLOT = "DragonTypeSlot";
    static constexpr const char* MYDRAGON_SLOT = "MyDragonSlot";

    static void Register();
};
