// The design document "rawdata" read from the input, written and read again.
#include <string>

#include "FuzzSupport.h"
#include "data/tables/RawDataContainer.h"
#include "engine/storage/JsonRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    RawDataContainer raw;
    engine::JsonReadReport report;
    RawDataContainer::FromJsonText(text, raw, report);
    const std::string written = raw.ToJsonText();
    RawDataContainer again;
    if (!RawDataContainer::FromJsonText(written, again)) __builtin_trap();
    return 0;
}
