/*
 * Parses and dumps JSON text and routes the problems found while reading records. Text is checked
 * for being blank and for nesting depth before the parser sees it, and the result is handed over
 * after a successful parse. Problems go to the log, or into a JsonReadReport while CollectReports
 * has set one; that pointer and the bad value count are per thread, so reads on different threads
 * do not mix.
 */
#include "engine/storage/JsonRecord.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

thread_local int tBadValues = 0;
thread_local JsonReadReport* tCollecting = nullptr;

// Enough of a bad value to recognise it in a log line. Containers are named, never dumped whole.
std::string Excerpt(const Json& j) {
    if (j.is_array()) return "an array of " + std::to_string(j.size());
    if (j.is_object()) return "an object of " + std::to_string(j.size()) + " fields";
    std::string text = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr size_t kMax = 80;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

}  // namespace

// Counts open brackets outside strings: with maxDepth 2, "[[1]]" passes and "[[[" fails at its
// third bracket. Stray closers do not take depth below 0, or "]][[[" would slip through. Whether
// brackets match is left to the parser.
bool JsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > maxDepth) return false;
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return true;
}

bool ParseJsonText(std::string_view text, Json& out, std::string_view what) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        json::ReportUnparsable(what, "empty text");
        return false;
    }
    if (!JsonDepthWithin(text)) {
        json::ReportUnparsable(what, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return false;
    }
    try {
        // With exceptions off, a syntax error comes back as a discarded value; the catch covers
        // what can still throw, such as a failed allocation.
        Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
        if (parsed.is_discarded()) {
            json::ReportUnparsable(what, "not valid JSON");
            return false;
        }
        out = std::move(parsed);
        return true;
    } catch (const std::exception& e) {
        json::ReportUnparsable(what, e.what());
        return false;
    }
}

std::string DumpJsonText(const Json& j, bool pretty) {
    const int indent = pretty ? 4 : -1;
    try {
        return j.dump(indent);
    } catch (const std::exception& e) {
        Log::Warning(std::string("[Json] text that is not UTF-8 written with replacement characters: ") +
                     e.what());
        return j.dump(indent, ' ', false, Json::error_handler_t::replace);
    }
}

namespace json {

Json FloatNumber(float value) {
    if (!std::isfinite(value)) {
        Log::Warning("[Json] a float that is not finite is written as null");
        return nullptr;
    }
    char buffer[32];
    // For 0.1f the shortest text is "0.1", parsed as the double 0.1, which dumps as 0.1; widening
    // the float directly would give 0.10000000149011612. The cast back confirms it is the same
    // float, otherwise plain widening is used.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc()) {
        double shortest = 0;
        auto parsed = std::from_chars(buffer, end, shortest);
        if (parsed.ec == std::errc() && static_cast<float>(shortest) == value) return shortest;
    }
    return static_cast<double>(value);
}

int BadValueCount() {
    return tBadValues;
}

// The pointer is borrowed: the report must outlive the reading, and nullptr sends reports to the
// log again.
void CollectReports(JsonReadReport* report) {
    tCollecting = report;
}

void ReportBadValue(const std::string& path, std::string_view expected, const Json& got) {
    // Counted in both modes and not reset, so compare the count before and after a read.
    ++tBadValues;
    if (JsonReadReport* report = tCollecting) {
        if (report->badValues++ == 0)
            report->firstProblem = path + ": expected " + std::string(expected) + ", got " + Excerpt(got);
        return;
    }
    Log::Warning("[Json] " + path + ": expected " + std::string(expected) + ", got " + Excerpt(got) +
                 "; the default is kept");
}

void ReportReplacedUtf8(const JsonWriter& out) {
    Log::Warning("[Json] text that is not UTF-8 written with replacement characters: " +
                 out.FirstUtf8Problem());
}

void ReportUnparsable(std::string_view what, std::string_view reason) {
    if (JsonReadReport* report = tCollecting) {
        // An earlier problem keeps its place, and badValues is not changed.
        if (report->firstProblem.empty()) report->firstProblem = std::string(reason);
        return;
    }
    Log::Error("[Json] no " + std::string(what) + " read: " + std::string(reason));
}

}  // namespace json
}  // namespace engine
