// Rows of the design document from a cloud database answer.
#include <string>

#include "FuzzSupport.h"
#include "data/tables/CloudRowReader.h"
#include "engine/services/CloudSnapshot.h"

namespace {

// Row and error are fresh for each child, so nothing carries over from the one before. A refused
// row is no failure here, so the result of Read is dropped.
template <class Row>
void ReadChildren(const engine::CloudSnapshot& node) {
    for (const engine::CloudSnapshot& child : node.Children()) {
        Row row;
        std::string error;
        CloudRowReader::Read(child, row, error);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    engine::CloudSnapshot root;
    if (!engine::CloudSnapshot::TryParse(text, "rows", "", root)) return 0;
    root.ValueText();
    // The same children go through all eight row types, so each reader also meets fields that were
    // meant for another.
    ReadChildren<Raw_ChainSpec>(root);
    ReadChildren<Raw_ObjectGeneralSpec>(root);
    ReadChildren<Raw_ChestSpec>(root);
    ReadChildren<Raw_CreatureGeneralSpec>(root);
    ReadChildren<Raw_MissionData>(root);
    ReadChildren<Raw_LandData>(root);
    ReadChildren<Raw_QuestSpec>(root);
    ReadChildren<Raw_StringTable>(root);
    return 0;
}
