/*
 * Checks the texts and source tables of the loaded content in three separate rules. Each rule
 * reads the ContentSet, adds its findings to the Report and carries on where it can, so one run
 * shows many problems. The rules keep no state between them, so none needs another to have run
 * first. StringIds follows text ids from the raw lists into listStringTable, DesignTables checks
 * the shape and ids of the source tables, and FontGlyphs compares the texts of both string tables
 * with a font. An empty tables folder or font path in the content's paths turns the matching rule
 * off.
 */
#include <fmt/format.h>

#include <set>
#include <utility>
#include <vector>

#include "tools/datacheck/ContentSet.h"
#include "tools/datacheck/FontCoverage.h"
#include "tools/datacheck/GameTables.h"
#include "tools/datacheck/Report.h"
#include "tools/datacheck/Rules.h"

namespace datacheck::rules {
namespace {

// Names one column whose values are ids of listStringTable rows; StringIds looks up every row of
// the list through it.
struct StringRef {
    std::string_view list;
    std::string_view field;
    bool optional;  // 0 means no text
};

// A new column that holds a string id is checked by StringIds only once it has an entry here.
constexpr StringRef kStringRefs[] = {
    {"listObjChain", "strIdChainName", false},
    {"listObjGeneral", "strIdObjName", false},
    {"listObjGeneral", "strIdObjectLvName", true},
    {"listObjGeneral", "strIdDesc", false},
    {"listCrtChain", "strIdChainName", false},
    {"listCrtGeneral", "strIdName", false},
    {"listCrtGeneral", "strIdDesc", false},
    {"listQuest", "strIdName", false},
    {"listQuest", "strIdDesc", false},
};

// Both languages count: a row with English but an empty Korean text has no text.
bool HasText(const Json& row) {
    return !ContentSet::Text(row, "English").empty() && !ContentSet::Text(row, "Korean").empty();
}

}  // namespace

void StringIds(const ContentSet& content, Report& report) {
    const Json& strings = content.List("listStringTable");
    for (std::size_t i = 0; i < strings.size(); ++i)
        if (!HasText(strings[i]))
            report.Reject("listStringTable", i, strings[i], "English or Korean text is empty");
    // An id fails both when no row has it and when its row lacks a language, so one half-filled
    // string is reported for itself and again for each row that refers to it.
    for (const StringRef& ref : kStringRefs) {
        const Json& rows = content.List(ref.list);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            int id = ContentSet::Int(rows[i], ref.field);
            // With strIdObjectLvName an id of 0 is skipped, while 0 in strIdName is looked up like
            // any other id.
            if (ref.optional && id == 0) continue;
            const Json* text = content.Row("listStringTable", id);
            if (!text || !HasText(*text))
                report.Reject(ref.list, i, rows[i], fmt::format("{} {} has no text", ref.field, id));
        }
    }
    // This id comes from a constant, not from a listed column, so the loop above can't cover it
    // and the finding names no row.
    const Json* idle = content.Row("listStringTable", kDescriptionIdleStringId);
    if (!idle || !HasText(*idle))
        report.RejectFile("rawdata", fmt::format("listStringTable has no text {}", kDescriptionIdleStringId));
    // An id that finds no row is passed over here because the reference loop already reports it
    // for this column.
    const Json& chains = content.List("listObjChain");
    for (std::size_t i = 0; i < chains.size(); ++i) {
        const Json* name = content.Row("listStringTable", ContentSet::Int(chains[i], "strIdChainName"));
        if (name && ContentSet::Text(*name, "English").empty())
            report.Reject("listObjChain", i, chains[i], "the chain name has no English text");
    }
}

void DesignTables(const ContentSet& content, Report& report) {
    if (content.GetPaths().tablesDir.empty()) return;
    for (std::string_view name : kDesignTables) {
        const Json* table = content.Table(name);
        if (!table) continue;  // already rejected while loading
        // The name goes in unchanged: stringTable gives the key liststringTableRow, with a small
        // s, which FontGlyphs looks up too.
        std::string key = fmt::format("list{}Row", name);
        std::string file = fmt::format("{}.json", name);
        // An extra top-level key fails the table even if the right list is there. The contains
        // test must stay ahead of the lookup, since a const table can't gain a missing key.
        if (table->size() != 1 || !table->contains(key) || !(*table)[key].is_array()) {
            report.RejectFile(file, fmt::format("must hold exactly one list \"{}\"", key));
            continue;
        }
        const Json& rows = (*table)[key];
        // The set starts empty for each table, so ids must be unique within a table but may recur
        // in another. For ids 5, 7, 5 the third row is reported.
        std::set<int> ids;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Json& id = ContentSet::Member(rows[i], "id");
            if (!id.is_number_integer())
                report.Reject(file, i, rows[i], "row has no integer id");
            else if (!ids.insert(id.get<int>()).second)
                report.Reject(file, i, rows[i], fmt::format("id {} is repeated", id.get<int>()));
        }
        if (name != "stringTable") continue;
        // One row with the id and both texts is enough.
        for (int id : kFrameworkStringIds) {
            bool found = false;
            for (const Json& row : rows)
                if (ContentSet::Int(row, "id", -1) == id && HasText(row)) found = true;
            if (!found) report.RejectFile(file, fmt::format("string {} is missing or without text", id));
        }
    }
}

void FontGlyphs(const ContentSet& content, Report& report) {
    if (content.GetPaths().fontFile.empty()) return;
    FontCoverage font;
    if (!font.Open(content.GetPaths().fontFile.string())) {
        // Stop after one finding; without a font there is nothing to compare the texts with.
        report.RejectFile(content.GetPaths().fontFile.string(), "the font cannot be opened");
        return;
    }
    // The pointers refer into content, which outlives this call. The first half of each pair is
    // the name that findings are reported under.
    std::vector<std::pair<std::string, const Json*>> lists{
        {"listStringTable", &content.List("listStringTable")}};
    if (const Json* table = content.Table("stringTable"); table && table->contains("liststringTableRow"))
        lists.emplace_back("stringTable.json", &(*table)["liststringTableRow"]);
    for (const auto& [name, rows] : lists) {
        if (!rows->is_array()) continue;
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const Json& row = (*rows)[i];
            for (std::string_view field : {"English", "Korean"}) {
                std::vector<char32_t> points;
                if (!FontCoverage::DecodeUtf8(ContentSet::Text(row, field), points)) {
                    report.Reject(name, i, row, fmt::format("{} text is not valid UTF-8", field));
                    // Skips only this language; the row's other text is still checked.
                    continue;
                }
                // The set reports a character once per text, in code point order: three uses of
                // U+2603 in one Korean text make one finding.
                std::set<char32_t> missing;
                for (char32_t cp : points)
                    if (cp != U'\n' && !font.Provides(cp)) missing.insert(cp);
                for (char32_t cp : missing)
                    report.Reject(name, i, row,
                                  fmt::format("{} text uses U+{:04X}, which the font cannot draw", field,
                                              static_cast<unsigned>(cp)));
            }
        }
    }
}

}  // namespace datacheck::rules
