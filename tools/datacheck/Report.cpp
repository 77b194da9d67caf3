#include "tools/datacheck/Report.h"

#include <fmt/format.h>

namespace datacheck {
namespace {

// The first field of a row is its key; it makes the row easy to find.
std::string RowKey(const nlohmann::ordered_json& value) {
    if (!value.is_object() || value.empty()) return "";
    auto first = value.begin();
    if (first.value().is_primitive()) return fmt::format(" ({} {})", first.key(), first.value().dump());
    return "";
}

}  // namespace

void Report::Reject(std::string_view table, std::size_t row, const nlohmann::ordered_json& value,
                    std::string_view message) {
    findings_.push_back(
        {rule_, fmt::format("{} row {}{}", table, row + 1, RowKey(value)), std::string(message)});
}

void Report::RejectFile(std::string_view file, std::string_view message) {
    findings_.push_back({rule_, std::string(file), std::string(message)});
}

std::string Report::Format(const Finding& finding) {
    return fmt::format("[{}] {}: {}", finding.rule, finding.where, finding.message);
}

}  // namespace datacheck
