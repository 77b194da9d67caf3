/*
 * Shared checks that several rules can apply to one field or list: weighted dice texts, references
 * to object rows, list members of a save record and the chains whose chests start locked. The two
 * checking helpers write their own findings to the report, so a caller passes the list name and
 * the zero-based row along with the value.
 */
#include "tools/datacheck/RuleHelpers.h"

#include <fmt/format.h>

#include <algorithm>

#include "tools/datacheck/DiceText.h"
#include "tools/datacheck/GameTables.h"
#include "tools/datacheck/Report.h"

namespace datacheck {

// Works in three stages: parse, weigh, then look up each face. A parse or weight failure ends the
// check with a single finding, while bad faces are reported one by one.
void CheckDiceField(const ContentSet& content, Report& report, std::string_view list, std::size_t row,
                    const Json& value, std::string_view field, DiceNames names, bool required) {
    std::string text = ContentSet::Text(value, field);
    std::vector<DiceFace> faces;
    std::string error;
    if (!DiceText::TryParse(text, faces, error)) {
        report.Reject(list, row, value, fmt::format("{}: {}", field, error));
        return;
    }
    int total = 0;
    for (const DiceFace& face : faces)
        total += face.rate;
    // Faces of rates 0 and 0 add up to 0 and are rejected, since nothing could be rolled; 0 and 3
    // pass. An optional field may be empty, and the loop below then has nothing to check.
    if (required && (faces.empty() || total <= 0)) {
        report.Reject(list, row, value, fmt::format("{} is empty or has no weight", field));
        return;
    }
    for (const DiceFace& face : faces) {
        switch (names) {
            case DiceNames::Objects:
                if (!content.Object(face.value))
                    report.Reject(list, row, value,
                                  fmt::format("{} names object {}, which has no row", field, face.value));
                break;
            case DiceNames::EggObjects:
                // An egg needs both an object row and an id whose chain is an egg chain.
                if (!content.Object(face.value) || !ContentSet::IsEggChain(ContentSet::ChainOf(face.value)))
                    report.Reject(list, row, value,
                                  fmt::format("{} names {}, which is not an egg", field, face.value));
                break;
            case DiceNames::Creatures:
                if (!content.HasRow("listCrtGeneral", face.value))
                    report.Reject(list, row, value,
                                  fmt::format("{} names creature {}, which has no row", field, face.value));
                break;
            case DiceNames::Counts:
                if (face.value < 1)
                    report.Reject(list, row, value, fmt::format("{} gives a count of {}", field, face.value));
                break;
        }
    }
}

bool CheckObjectRef(const ContentSet& content, Report& report, std::string_view list, std::size_t row,
                    const Json& value, std::string_view field, bool optional) {
    int id = ContentSet::Int(value, field);
    // Tested before the lookup, so an optional 0 passes without a row; a required 0 is looked up
    // like any other id.
    if (optional && id == 0) return true;
    if (content.Object(id)) return true;
    report.Reject(list, row, value, fmt::format("{} {} names no object", field, id));
    return false;
}

const Json& SaveList(const Json& record, std::string_view key) {
    // Static so that the returned reference stays valid after the call. A member that is present
    // but not an array also yields this empty list.
    static const Json empty = Json::array();
    const Json& value = ContentSet::Member(record, key);
    return value.is_array() ? value : empty;
}

// Both ends of the range count as locked; the paid chains are listed singly.
bool IsLockedChestChain(int chain) {
    return (chain >= kLockedChestFirst && chain <= kLockedChestLast) ||
           std::find(kPaidChestChains.begin(), kPaidChestChains.end(), chain) != kPaidChestChains.end();
}

}  // namespace datacheck
