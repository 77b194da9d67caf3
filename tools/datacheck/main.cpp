// Checks the starting content: the design document, the seven starting saves and the table sources.
#include <fmt/format.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "tools/datacheck/ContentSet.h"
#include "tools/datacheck/Report.h"
#include "tools/datacheck/RuleBook.h"

namespace {

// The font check is on by default. Only an empty path makes FontGlyphs do nothing, which is what
// --no-font sets.
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";

void PrintUsage() {
    std::fputs(
        "usage: datacheck [--tables DIR] [--font FILE | --no-font] [--art FILE] [--rules] DATA_DIR\n"
        "  DATA_DIR holds rawdata and the seven starting saves (assets/initial)\n"
        "  --tables DIR  also check the table sources (assets/jsondata)\n"
        "  --font FILE   font whose glyphs every text must have (default NanumGothic)\n"
        "  --art FILE    baked atlas index (build/assets/art/atlas.json) that must hold every named sprite\n"
        "  --rules       list the rules and exit\n"
        "exit status: 0 clean, 1 a rule failed, 2 bad arguments\n",
        stderr);
}

}  // namespace

// Parses the arguments in one pass, then loads, runs the rules and prints. Later options override
// earlier ones, so --font after --no-font turns the font check on again.
int main(int argc, char** argv) {
    datacheck::ContentSet::Paths paths;
    paths.fontFile = kDefaultFont;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // An option that takes a value matches only if another argument follows. A trailing
        // --tables therefore falls through to the usage text and status 2.
        if (arg == "--tables" && i + 1 < argc) {
            paths.tablesDir = argv[++i];
        } else if (arg == "--font" && i + 1 < argc) {
            paths.fontFile = argv[++i];
        } else if (arg == "--art" && i + 1 < argc) {
            paths.artIndex = argv[++i];
        } else if (arg == "--no-font") {
            paths.fontFile.clear();
        } else if (arg == "--rules") {
            // Leaves at once, so no DATA_DIR is needed and arguments after --rules are not looked
            // at.
            for (const datacheck::Rule& rule : datacheck::RuleBook::Rules())
                fmt::print("{:<16} {}\n", rule.name, rule.what);
            return 0;
        } else if (!arg.empty() && arg[0] != '-' && paths.dataDir.empty()) {
            // Taken once: a second folder finds dataDir filled and ends in the usage text.
            paths.dataDir = argv[i];
        } else {
            PrintUsage();
            return 2;
        }
    }
    if (paths.dataDir.empty()) {
        PrintUsage();
        return 2;
    }
    datacheck::Report report;
    datacheck::ContentSet content;
    // The rules run only on content that loaded, but findings made during loading are still
    // printed below.
    if (content.Load(paths, report)) datacheck::RuleBook::RunAll(content, report);
    for (const datacheck::Finding& finding : report.Findings())
        fmt::print("{}\n", datacheck::Report::Format(finding));
    // Failed decides the exit status, after all findings are out.
    if (report.Failed()) {
        fmt::print("datacheck: {} problem(s) in {}\n", report.Findings().size(), paths.dataDir.string());
        return 1;
    }
    fmt::print("datacheck: {} is clean\n", paths.dataDir.string());
    return 0;
}
