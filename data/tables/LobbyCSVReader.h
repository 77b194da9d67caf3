#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A small CSV reader: the first line names the columns; a field is an int when it reads as one, else a
// float, else the text (quotes trimmed, backslashes removed). Commas inside double quotes do not split.
class LobbyCSVReader {
  public:
    using Value = std::variant<int, float, std::string>;
    using Row = std::map<std::string, Value>;

    // The packaged text file of that name; nothing when it cannot be read.
    static std::vector<Row> Read(std::string_view file);
    static std::vector<Row> ReadText(std::string_view text);
};
