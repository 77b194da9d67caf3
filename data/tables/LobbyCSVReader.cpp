/*
 * Turns CSV text into one map per data line, keyed by the column names of the first line. Read
 * loads the packaged file and hands its text to ReadText, which splits lines, then fields, and
 * types each value on its own, so one column can mix ints, floats and texts.
 */
#include "data/tables/LobbyCSVReader.h"

#include <regex>

#include "data/tables/TextParse.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"

namespace {

const std::regex& LineBreak() {
    // The two-character breaks stand first, so \r\n counts as one break, not two.
    static const std::regex pattern("\r\n|\n\r|\n|\r");
    return pattern;
}

const std::regex& Separator() {
    // Splits at a comma with an even number of quotes after it: a,"b,c",d gives three fields.
    static const std::regex pattern(",(?=(?:[^\"]*\"[^\"]*\")*(?![^\"]*\"))");
    return pattern;
}

std::vector<std::string> SplitBy(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> pieces;
    for (std::sregex_token_iterator it(text.begin(), text.end(), pattern, -1), end; it != end; ++it)
        pieces.push_back(*it);
    return pieces;
}

LobbyCSVReader::Value ToValue(std::string field) {
    size_t first = field.find_first_not_of('"');
    size_t last = field.find_last_not_of('"');
    field = first == std::string::npos ? std::string() : field.substr(first, last - first + 1);
    std::erase(field, '\\');
    int integer = 0;
    // Quotes are gone by now, so "12" becomes the int 12.
    if (TryParseInt32(field, integer)) return integer;
    float number = 0.0f;
    if (TryParseFloat(field, number)) return number;
    return field;
}

}  // namespace

std::vector<LobbyCSVReader::Row> LobbyCSVReader::Read(std::string_view file) {
    std::string path;
    std::string text;
    if (!engine::Paths::TryJoinInside(engine::Paths::PackagedFolder(), file, path)) return {};
    if (!engine::AtomicFile::Read(path, text)) return {};
    return ReadText(text);
}

std::vector<LobbyCSVReader::Row> LobbyCSVReader::ReadText(std::string_view text) {
    std::vector<Row> rows;
    std::vector<std::string> lines = SplitBy(std::string(text), LineBreak());
    if (lines.size() <= 1) return rows;
    std::vector<std::string> header = SplitBy(lines[0], Separator());
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> fields = SplitBy(lines[i], Separator());
        // An empty first field drops the whole line.
        if (fields.empty() || fields[0].empty()) continue;
        // A line shorter than the header leaves its last columns out of the map.
        Row row;
        for (size_t j = 0; j < header.size() && j < fields.size(); ++j)
            row[header[j]] = ToValue(fields[j]);
        rows.push_back(std::move(row));
    }
    return rows;
}
