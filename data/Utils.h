#pragma once

#include <string>

#include "data/DataEnums.h"
#include "data/Vector2Int.h"
#include "engine/core/Math.h"

// The id codec and small design-data helpers.
//   object id   = 1000000 + chain * 100 + level
//   creature id = 2000000 + chain * 100 + level
// Egg chains are 5000..5999, nest chains 6000..6999. Ids are built in 64 bits and refused (0, with a log
// line) when they leave the 32-bit range.
class Utils {
  public:
    static int MakeObjectID(ObjectChainType chainType, int level);
    static int MakeObjectID(int id, int level);
    static void ParseObjectID(int objectID, int& chainID, int& level);
    static int MakeCreatureID(CreatureChainType chainType, int level);
    static int MakeCreatureID(int chain, int level);
    static void ParseCreatureID(int creatureID, int& chainID, int& level);
    static int GetObjectLevel(int objectID);

    // NONE when the catalogue holds no spec for the id.
    static ObjectChainType GetObjectChainType(int objectID);

    static bool IsEgg(ObjectChainType chainType);
    static bool IsEggChain(int chainNumber);
    // Through the catalogue: an id it does not hold is not an egg.
    static bool IsEggObjectID(int objectID);
    static bool IsNest(ObjectChainType chainType);
    static bool IsNestChain(int chainNumber);
    static bool IsNestObjectID(int objectID);

    static bool IsPouchObject(int id) { return false; }
    static bool IsSeedObject(int id) { return false; }
    static bool IsCreatureType(ObjectChainType type) { return false; }

    static ConsumeType IntToConsumeType(int value);

    // "UNDEFINED" when the string table has no text for the id.
    static std::string GetLocalString(int stringTableID);
    // English chain name of the object, or the id in decimal.
    static std::string GetObjectChainName(int objectID);

    static Vector2Int SizeTypeToVector2(SizeType sizeType);

    // The board's grid geometry (see CampGeometry).
    static engine::Vector3 ConvertCampCoordinateToWorldPosition(Vector2Int cell);
    static Vector2Int ConvertWorldPositionToRawCampCellCoordinate(engine::Vector3 world);
    static Vector2Int ConvertWorldPositionToNearestCampCellCoordinate(engine::Vector3 world);
};
