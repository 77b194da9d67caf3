/*
 * Plain records for the camp save: cells and missions start at zero or take their values from a
 * constructor, and a mission keeps its kinds as ints that two accessors turn back into enums.
 */
#pragma once

#include "data/DataEnums.h"

// Saved records of "campdata": one open board cell, one open mission, one unlocked area.

struct CampCellData {
    int areaid = 0;
    int x = 0;
    int y = 0;
    bool isdisabled = false;
    bool isdummy = false;
    bool isRequiredHeal = false;
    int intRequiredHeal = 0;
    int intCurrentHeal = 0;
    bool isMissionCell = false;

    CampCellData() = default;
    // intCurrentHeal and isMissionCell are not parameters: a cell made here starts with no healing
    // done and is not a mission cell until the caller says so.
    CampCellData(int areaid_, int x_, int y_, bool isrequireheal, int requireheal, bool isdisabled_,
                 bool isdummy_)
        : areaid(areaid_),
          x(x_),
          y(y_),
          isdisabled(isdisabled_),
          isdummy(isdummy_),
          isRequiredHeal(isrequireheal),
          intRequiredHeal(requireheal) {}
};

// Saved missions hold these numbers, so renumbering would change the meaning of existing saves.
enum class E_Mission : int { NONE = 0, MAKEOBJECT = 1, HEALOBJECT = 2 };

struct CampMissionData {
    int uid = 0;  // the mission level
    int type = 0;
    int goalType = 0;
    int goalLevel = 0;

    CampMissionData() = default;
    CampMissionData(int uid_, int missiontype, int goaltype, int goallevel)
        : uid(uid_), type(missiontype), goalType(goaltype), goalLevel(goallevel) {}

    // A plain cast without a range check: a number outside the list matches none of the names.
    E_Mission etype() const { return static_cast<E_Mission>(type); }
    ObjectChainType egoaltype() const { return static_cast<ObjectChainType>(goalType); }
};

struct CampUserUnlockAreaData {
    int areaid = 0;
};
