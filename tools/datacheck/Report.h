#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace datacheck {

struct Finding {
    std::string rule;
    std::string where;  // table and row, or file
    std::string message;
};

// Collects rejections, each naming the rule, the table and the row.
class Report {
  public:
    void BeginRule(std::string_view rule) { rule_ = rule; }
    // row is the position in the list, counted from 1 in the text.
    void Reject(std::string_view table, std::size_t row, const nlohmann::ordered_json& value,
                std::string_view message);
    void RejectFile(std::string_view file, std::string_view message);

    bool Failed() const { return !findings_.empty(); }
    const std::vector<Finding>& Findings() const { return findings_; }
    static std::string Format(const Finding& finding);

  private:
    std::string rule_;
    std::vector<Finding> findings_;
};

}  // namespace datacheck
