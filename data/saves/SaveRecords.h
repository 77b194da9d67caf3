/*
 * Holds the contents of the save files as plain public fields, one class per file. Each class gets
 * its file name in its constructor, writes itself through the virtual WriteJsonText and is filled
 * by the static FromJsonText. Classes such as KeyValuePairDataContainer and
 * UserBehaviourDataContainer derive from these to add lookups, updates and Reset, working directly
 * on the inherited fields.
 */
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "data/saves/BaseDataContainer.h"
#include "data/saves/CampCellData.h"
#include "data/saves/CampDragonData.h"
#include "data/saves/CampObjectData.h"
#include "data/saves/KeyValuePair.h"
#include "data/saves/UserBehaviourRecords.h"

namespace engine {
// Used only by reference below, so a forward declaration is enough and the JSON headers stay out
// of this one.
struct JsonReadReport;
}

// The saved fields of the seven save files, in file order. Records the board holds by reference
// (cells, missions, objects, creatures) sit in std::list, so they never move and are removed by identity.

class BasicUserDataToSave : public BaseDataContainer {
  public:
    BasicUserDataToSave();

    // The initial values describe a new player: level 1 with 70 coins and no pearls or diamonds.
    bool isNewUser = true;
    int level = 1;
    int _missionlevel = 0;
    int _coin = 70;
    int _pearl = 0;
    int _diamond = 0;
    int64_t newmembertime = 0;
    int playingTime = 0;
    bool bgmOn = true;
    bool sfxOn = true;

    void WriteJsonText(engine::JsonWriter& out) const override;
    // Static, so the caller supplies the object to fill; this overload is for callers that need
    // only success or failure.
    static bool FromJsonText(const std::string& text, BasicUserDataToSave& out);
    static bool FromJsonText(const std::string& text, BasicUserDataToSave& out,
                             engine::JsonReadReport& report);
};

class CampUserDataToSave : public BaseDataContainer {
  public:
    CampUserDataToSave();

    std::list<CampCellData> listCells;
    std::list<CampMissionData> _listMissionData;
    // A vector, unlike the two lists above: adding an area can move the others, so keep no
    // reference to one across an insertion.
    std::vector<CampUserUnlockAreaData> _listUserUnlockAreas;

    void WriteJsonText(engine::JsonWriter& out) const override;
    static bool FromJsonText(const std::string& text, CampUserDataToSave& out);
    static bool FromJsonText(const std::string& text, CampUserDataToSave& out,
                             engine::JsonReadReport& report);
};

class CampObjectDataToSave : public BaseDataContainer {
  public:
    CampObjectDataToSave();

    std::list<CampObjectData> listObjects;

    void WriteJsonText(engine::JsonWriter& out) const override;
    static bool FromJsonText(const std::string& text, CampObjectDataToSave& out);
    static bool FromJsonText(const std::string& text, CampObjectDataToSave& out,
                             engine::JsonReadReport& report);
};

class CampCreatureDataToSave : public BaseDataContainer {
  public:
    CampCreatureDataToSave();

    std::list<CampDragonData> listCreatures;

    void WriteJsonText(engine::JsonWriter& out) const override;
    static bool FromJsonText(const std::string& text, CampCreatureDataToSave& out);
    static bool FromJsonText(const std::string& text, CampCreatureDataToSave& out,
                             engine::JsonReadReport& report);
};

class DiscoverHistoryDataToSave : public BaseDataContainer {
  public:
    DiscoverHistoryDataToSave();

    // Plain numbers in a vector; this type neither sorts them nor keeps out duplicates.
    std::vector<int> listDiscovered;

    void WriteJsonText(engine::JsonWriter& out) const override;
    static bool FromJsonText(const std::string& text, DiscoverHistoryDataToSave& out);
    static bool FromJsonText(const std::string& text, DiscoverHistoryDataToSave& out,
                             engine::JsonReadReport& report);
};

class UserBehaviourDataToSave : public BaseDataContainer {
  public:
    UserBehaviourDataToSave();

    // The last number handed out, not the next one: GetCreatureSeq raises it first, so a new
    // player's first creature gets 1. seqHouse works the same way.
    int seqCreature = 0;
    int seqHouse = 0;
    int heavledLandCount = 0;
    // Counts from 0, while GetNextQuestCycleID returns it plus 1. With 5 cycles the index runs 0
    // to 4 and the ids 1 to 5.
    int questCycleIndex = 0;
    // One element per quest type, added by UpdateQuestProgressLevel the first time the type is
    // reported.
    std::vector<QuestTypeProgress> listQuestTypeProgress;
    ChestIslandData chestIsland;

    void WriteJsonText(engine::JsonWriter& out) const override;
    static bool FromJsonText(const std::string& text, UserBehaviourDataToSave& out);
    static bool FromJsonText(const std::string& text, UserBehaviourDataToSave& out,
                             engine::JsonReadReport& report);
};

class KeyValuePairDataToSave : public BaseDataContainer {
  public:
    KeyValuePairDataToSave();

    // A vector, so a pointer to a pair holds only until another key is added.
    std::vector<KeyValuePair> listKeyValues;

    void WriteJsonText(engine::JsonWriter& out) const override;
    static bool FromJsonText(const std::string& text, KeyValuePairDataToSave& out);
    static bool FromJsonText(const std::string& text, KeyValuePairDataToSave& out,
                             engine::JsonReadReport& report);
};
