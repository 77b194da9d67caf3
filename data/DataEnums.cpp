/*
 * Turns design enumeration values into names and object chain names back into values, using the
 * tables of data/DataEnumNames.h.
 */
#include "data/DataEnums.h"

#include <string>

std::string ObjectChainTypeName(ObjectChainType type) {
    return Vornalis::EnumName(type);
}

bool TryParseObjectChainType(std::string_view name, ObjectChainType& out) {
    for (const auto& [rowName, type] : Vornalis::EnumNames<ObjectChainType>::entries) {
        if (rowName == name) {
            out = type;
            return true;
        }
    }
    // "NONE" also parses to this value but returns true, so only the result tells an unknown name
    // apart.
    out = ObjectChainType::NONE;
    return false;
}

std::string CreatureChainTypeName(CreatureChainType type) {
    return Vornalis::EnumName(type);
}

std::string QuestTypeName(QuestType type) {
    return Vornalis::EnumName(type);
}

bool IsDefinedConsumeType(int value) {
    // A range test is enough because the values run from 0 to 7 without gaps; an enumerator added
    // after CHEST must take its place here.
    return value >= 0 && value <= static_cast<int>(ConsumeType::CHEST);
}
