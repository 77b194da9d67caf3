/*
 * Builds and splits the numeric ids of objects and creatures, sorts chains into eggs and nests,
 * and turns design data into enums, text, cell sizes and board positions. The public id methods
 * supply a prefix and share MakeId and ParseId. IsEggObjectID and IsNestObjectID find the chain
 * through the SpecManager catalogue, while the chain tests are plain range checks. A failed lookup
 * gives a fallback value such as NONE or "UNDEFINED".
 */
#include "data/Utils.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <limits>

#include "data/CampGeometry.h"
#include "data/GameConst.h"
#include "data/specs/ObjectSpec.h"
#include "data/specs/SpecManager.h"
#include "engine/core/Log.h"

namespace {

struct SizeExtent {
    SizeType type;
    Vector2Int extent;
};

// Extents are x first, then y. A SizeType without a row here gets the 1 by 1 fallback of
// SizeTypeToVector2.
constexpr std::array kSizeExtents{
    SizeExtent{SizeType::ONE_ONE, {1, 1}},     SizeExtent{SizeType::TWO_ONE, {2, 1}},
    SizeExtent{SizeType::ONE_TWO, {1, 2}},     SizeExtent{SizeType::TWO_TWO, {2, 2}},
    SizeExtent{SizeType::THREE_THREE, {3, 3}},
};

constexpr int kEggChainMin = 5000;
constexpr int kEggChainMax = 5999;
constexpr int kNestChainMin = 6000;
constexpr int kNestChainMax = 6999;

int MakeId(int prefix, int chain, int level) {
    // Widening comes before the multiplication, so chain * 100 cannot overflow an int. With the
    // object prefix, chain 5001 at level 3 gives 1000000 + 500100 + 3 = 1500103. Levels have two
    // digits: level 100 would produce the id of the next chain's level 0.
    int64_t id = int64_t{prefix} + int64_t{chain} * 100 + int64_t{level};
    if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max()) {
        engine::Log::Error(
            fmt::format("[Error] Utils: id of chain {} level {} leaves the 32-bit range", chain, level));
        return 0;
    }
    return static_cast<int>(id);
}

// Undoes MakeId: 1500103 less 1000000 is 500103, which splits into chain 5001 and level 3.
// Division truncates toward zero, so an id below the prefix gives zero or negative parts instead
// of an error.
void ParseId(int prefix, int id, int& chainID, int& level) {
    int64_t v = int64_t{id} - prefix;  // 64 bits: INT_MIN - prefix must not overflow
    chainID = static_cast<int>(v / 100);
    level = static_cast<int>(v % 100);
}

}  // namespace

int Utils::MakeObjectID(ObjectChainType chainType, int level) {
    return MakeId(GameConst::OBJECT_ID_PREFIX, static_cast<int>(chainType), level);
}
int Utils::MakeObjectID(int id, int level) {
    return MakeId(GameConst::OBJECT_ID_PREFIX, id, level);
}
void Utils::ParseObjectID(int objectID, int& chainID, int& level) {
    ParseId(GameConst::OBJECT_ID_PREFIX, objectID, chainID, level);
}
int Utils::MakeCreatureID(CreatureChainType chainType, int level) {
    return MakeId(GameConst::CREATURE_ID_PREFIX, static_cast<int>(chainType), level);
}
int Utils::MakeCreatureID(int chain, int level) {
    return MakeId(GameConst::CREATURE_ID_PREFIX, chain, level);
}
void Utils::ParseCreatureID(int creatureID, int& chainID, int& level) {
    ParseId(GameConst::CREATURE_ID_PREFIX, creatureID, chainID, level);
}
int Utils::GetObjectLevel(int objectID) {
    // The prefix need not be removed because it is a multiple of 100: 1500103 % 100 is 3.
    return objectID % 100;
}

ObjectChainType Utils::GetObjectChainType(int objectID) {
    ObjectSpec* spec = nullptr;
    SpecManager* specs = SpecManager::Instance();
    if (!specs || !specs->TryGetObjectSpec(objectID, spec)) return ObjectChainType::NONE;
    return spec->chainType;
}

bool Utils::IsEgg(ObjectChainType chainType) {
    return IsEggChain(static_cast<int>(chainType));
}
bool Utils::IsEggChain(int chainNumber) {
    return chainNumber >= kEggChainMin && chainNumber <= kEggChainMax;
}
bool Utils::IsEggObjectID(int objectID) {
    return IsEgg(GetObjectChainType(objectID));
}
bool Utils::IsNest(ObjectChainType chainType) {
    return IsNestChain(static_cast<int>(chainType));
}
bool Utils::IsNestChain(int chainNumber) {
    return chainNumber >= kNestChainMin && chainNumber <= kNestChainMax;
}
bool Utils::IsNestObjectID(int objectID) {
    return IsNest(GetObjectChainType(objectID));
}

ConsumeType Utils::IntToConsumeType(int value) {
    // A cast alone would let an undeclared number through, so the value is tested first.
    if (IsDefinedConsumeType(value)) return static_cast<ConsumeType>(value);
    engine::Log::Error(fmt::format("[Error] {}을 ConsumeType으로 변경할 수 없습니다.", value));
    return ConsumeType::NONE;
}

std::string Utils::GetLocalString(int stringTableID) {
    SpecManager* specs = SpecManager::Instance();
    std::string text = specs ? specs->GetLocalString(stringTableID) : std::string();
    // Covers a missing SpecManager as well as an id whose text is empty.
    if (text.empty()) return "UNDEFINED";
    return text;
}

std::string Utils::GetObjectChainName(int objectID) {
    ObjectSpec* spec = nullptr;
    SpecManager* specs = SpecManager::Instance();
    if (specs && specs->TryGetObjectSpec(objectID, spec)) {
        std::string name = specs->GetEnglishString(spec->strIdChainName);
        // An empty name falls through to the decimal id, just like an unknown object.
        if (!name.empty()) return name;
    }
    return std::to_string(objectID);
}

Vector2Int Utils::SizeTypeToVector2(SizeType sizeType) {
    for (const SizeExtent& row : kSizeExtents)
        if (row.type == sizeType) return row.extent;
    return {1, 1};
}

engine::Vector3 Utils::ConvertCampCoordinateToWorldPosition(Vector2Int cell) {
    return CampGeometry::CellPositionToWorldPosition(cell);
}

Vector2Int Utils::ConvertWorldPositionToRawCampCellCoordinate(engine::Vector3 world) {
    return CampGeometry::WorldPositionToCellPosition(world);
}

Vector2Int Utils::ConvertWorldPositionToNearestCampCellCoordinate(engine::Vector3 world) {
    return CampGeometry::WorldPositionToNearestCellPosition(world);
}
