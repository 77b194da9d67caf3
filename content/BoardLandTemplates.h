#pragma once

// Placeholder art of the land: slanted tiles of both seasons and of the mission island, clouds, the heal
// gauge, the complete-dead marker, the purify effect and the area unlock button and gauge; and a skin per
// chain and level of the design data that has no skin of its own.
class BoardLandTemplates {
  public:
    static void Register();
    // Needs the design data; runs before the asset registry loads its lists.
    static void RegisterMissingObjectSkins();

    // Sorting orders of the land layers: tiles below objects, clouds above objects and dragons (which draw
    // from 30000), gauges and world buttons above the clouds.
    static constexpr int TILE_ORDER = -100;
    static constexpr int CLOUD_ORDER = 30500;
    static constexpr int GAUGE_ORDER = 30600;
};
