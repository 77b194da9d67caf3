/*
 * Replaces the land layout; pointers into the previous one become invalid.
 */
#include "data/specs/SpecData.h"

void SpecData::ParseData(const RawDataContainer& raw) {
    campdata = std::make_unique<CampSpecData>();
    campdata->ParseData(raw);
}
