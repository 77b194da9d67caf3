// Each of the seven save containers read from the input, written and read again.
#include <string>

#include "FuzzSupport.h"
#include "data/saves/SaveRecords.h"
#include "engine/storage/JsonRecord.h"

namespace {

template <class T>
void Check(const std::string& text) {
    T container;
    engine::JsonReadReport report;
    T::FromJsonText(text, container, report);
    const std::string written = container.ToJsonText();
    T again;
    engine::JsonReadReport second;
    if (!T::FromJsonText(written, again, second) || second.badValues != 0) __builtin_trap();
    if (again.ToJsonText() != written) __builtin_trap();  // a written save reads back the same
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    Check<BasicUserDataToSave>(text);
    Check<CampUserDataToSave>(text);
    Check<CampObjectDataToSave>(text);
    Check<CampCreatureDataToSave>(text);
    Check<DiscoverHistoryDataToSave>(text);
    Check<UserBehaviourDataToSave>(text);
    Check<KeyValuePairDataToSave>(text);
    return 0;
}
