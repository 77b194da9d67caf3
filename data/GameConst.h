/*
 * Gathers tags, file names, tuning numbers and tints as compile-time constants. The texts are
 * views of literals, so they need no allocation and can be used during static initialisation.
 */
#pragma once

#include <array>
#include <string_view>

// Game-wide constants.
class GameConst {
  public:
    // The text does not always follow the constant's name: TAG_OBJECT is "CampObject", not
    // "Object".
    static constexpr std::string_view TAG_CREATURE = "Creature";
    static constexpr std::string_view TAG_BUBBLE = "Bubble";
    static constexpr std::string_view TAG_OBJECT = "CampObject";
    static constexpr std::string_view TAG_CHESTISLAND = "ChestIsland";

    static constexpr float AUTO_HARVEST_INTERVAL = 15.0f;
    static constexpr int AUTO_HARVEST_MINIMUM_CELL = 5;
    static constexpr int MAXIMUM_ACTIVATE_CREATURE_COUNT = 15;
    static constexpr float WAITING_CHECK_INTERVAL = 5.0f;
    static constexpr float HARVEST_WAIT_DROP_DELAY = 1.0f;

    // Ends in a slash so that a file name can follow directly, as in "initial/" + "userdata".
    static constexpr std::string_view PATH_INITIAL_DATA = "initial/";
    static constexpr std::string_view FILENAME_GAMEINFO = "gameinfo";
    // This name and the next six are the documents DataManager loads and saves. They carry no
    // folder or extension; SaveFileStore builds the main, backup and packaged paths from them.
    // Renaming one makes existing saves unreachable, and the player would start afresh in that
    // document.
    static constexpr std::string_view FILENAME_BASIC_USER_DATA = "userdata";
    static constexpr std::string_view FILENAME_CAMP_USER_DATA = "campdata";
    static constexpr std::string_view FILENAME_CAMP_OBJECT_DATA = "campobj";
    static constexpr std::string_view FILENAME_CAMP_CREATURE_DATA = "campcreature";
    static constexpr std::string_view FILENAME_DISCOVER_DATA = "discover";
    static constexpr std::string_view FILENAME_USER_BEHAVIOUR_DATA = "userbehaviour";
    static constexpr std::string_view FILENAME_KEYVALUE_PAIR_DATA = "keyvaluepair";
    static constexpr std::string_view FILENAME_RAW_DATA = "rawdata";
    // The constants shorten words that the texts spell out, as RAW_OBJ_CHAIN and "raw_objectchain"
    // show, so search for the text itself.
    static constexpr std::string_view FILENAME_RAW_OBJ_CHAIN = "raw_objectchain";
    static constexpr std::string_view FILENAME_RAW_OBJ_GENERAL = "raw_objectgeneral";
    static constexpr std::string_view FILENAME_RAW_CREATURE_CHAIN = "raw_creaturechain";
    static constexpr std::string_view FILENAME_RAW_CREATURE_GENERAL = "raw_creaturegeneral";
    static constexpr std::string_view FILENAME_RAW_OBJ_HARVEST = "raw_objectharvest";
    static constexpr std::string_view FILENAME_RAW_OBJ_CHARGE = "raw_objectcharge";
    static constexpr std::string_view FILENAME_RAW_OBJ_SPAWN = "raw_objectspawn";
    static constexpr std::string_view FILENAME_RAW_OBJ_CONSUME = "raw_objectconsume";
    static constexpr std::string_view FILENAME_RAW_HOUSE = "raw_house";
    static constexpr std::string_view FILENAME_RAW_NEST = "raw_nest";
    static constexpr std::string_view FILENAME_RAW_EGG_MERGE = "raw_eggmerge";
    static constexpr std::string_view FILENAME_RAW_CHEST = "raw_chest";
    static constexpr std::string_view FILENAME_RAW_MISSION = "raw_mission";
    static constexpr std::string_view FILENAME_RAW_LAND = "raw_land";
    static constexpr std::string_view FILENAME_RAW_LAND_UNLOCK = "raw_landunlock";

    static constexpr float OBJECT_SKIN_SCALE = 0.41666669f;
    static constexpr float CREATURE_SKIN_SCALE = 0.3f;
    static constexpr float OBJECT_SHRINK_2_OF_3 = 0.8f;
    static constexpr float OBJECT_SHRINK_1_OF_3 = 0.6f;
    // As factors, 1.0 leaves a speed unchanged; an ordered harvest has four times the factor of
    // the other two.
    static constexpr float ROAMING_MOVE_SPEED_FACTOR = 1.0f;
    static constexpr float ORDER_HARVEST_MOVE_SPEED_FACTOR = 4.0f;
    static constexpr float AUTO_HARVEST_MOVE_SPEED_FACTOR = 1.0f;
    static constexpr float MOVEMENT_STOP_THRESHOLD = 0.1f;
    static constexpr float HARVEST_Y_OFFSET = 0.25f;
    static constexpr float CREATURE_HARVEST_ITEM_PIVOT_Y = 0.1f;

    // The prefixes lie a million apart. As long as what is added to one stays below 1,000,000, the
    // ranges cannot meet: 1000000 + 999999 is 1999999, still under CREATURE_ID_PREFIX.
    static constexpr int OBJECT_ID_PREFIX = 1000000;
    static constexpr int CREATURE_ID_PREFIX = 2000000;

    // Skin tints, handed to the skin material as one colour in this component order.
    using Tint = std::array<float, 4>;
    // Give all four components: a shorter list would still compile, with the rest set to 0.
    static constexpr Tint SKIN_COLOR_NORMAL{0.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Tint SKIN_COLOR_DEAD{1.0f, 0.22f, 0.45f, 0.15f};
    static constexpr Tint SKIN_COLOR_COMPLETE_DEAD{1.0f, 0.05f, 0.05f, 0.05f};
};
