#pragma once

#include <span>
#include <string_view>

namespace datacheck {

class ContentSet;
class Report;

struct Rule {
    std::string_view name;
    std::string_view what;
    void (*check)(const ContentSet&, Report&);
};

// The named rules the content must pass, in the order they run.
class RuleBook {
  public:
    static std::span<const Rule> Rules();
    static void RunAll(const ContentSet& content, Report& report);
};

}  // namespace datacheck
