/*
 * Turns the command line into AppOptions, stopping at the first bad argument with a message. Parse
 * first splits off an inline "=value", then matches the option name and fetches a value through
 * takeValue where one is needed. Numbers are read as long long and range-checked before being
 * narrowed. Options are handled from left to right, so a repeated one overwrites the earlier
 * value.
 */
#include "engine/app/CommandLine.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>

#include "engine/core/Clock.h"

namespace engine {

namespace {

// The whole text must be a number within lo and hi, both included. Blanks, a leading plus and
// trailing characters are refused. An out-of-range number is still written to out, so callers use
// it only after true.
bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= lo && out <= hi;
}

bool ParseSize(const std::string& text, int& w, int& h) {
    // "540x960" splits at index 3 into "540" and "960". In "540x" the second part is empty, which
    // ParseInt refuses.
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    if (!ParseInt(text.substr(0, x), 16, 16384, a) || !ParseInt(text.substr(x + 1), 16, 16384, b))
        return false;
    // Written after both halves pass, so a bad size leaves the width and height as they were.
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

// The default size in this text repeats the one in AppOptions; change both together.
const char* CommandLine::Usage() {
    return "usage: tessaline [options]\n"
           "  --headless              no window; fixed 1/60 s steps as fast as possible\n"
           "  --frames N              run N frames, then pause and quit\n"
           "  --data-dir DIR          persistent folder\n"
           "  --assets DIR            packaged assets folder\n"
           "  --size WxH              logical size (default 540x960)\n"
           "  --seed N                seed of the random source\n"
           "  --clock TIME            run from this time by fixed 1/60 s frames (headless runs do so from\n"
           "                          the system time): ISO-8601 (2026-12-27T09:00:00Z; local time\n"
           "                          without a zone) or Unix seconds\n"
           "  --screenshot FILE       PNG of the last frame\n"
           "  --input FILE            input script\n"
           "  --dump-scene FILE       scene tree at exit as JSON\n"
           "  --from-notification ID  start as if opened from a notification\n"
           "  --help                  this text\n";
}

bool CommandLine::Parse(int argc, char** argv, AppOptions& out, std::string& error) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program name.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return Parse(args, out, error);
}

bool CommandLine::Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    // Clears whatever the caller had in out, so options from an earlier parse don't carry over.
    out = AppOptions{};
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        // "--size=800x600" becomes arg "--size" and value "800x600". The split is at the first
        // equals sign, so "--input=a=b" keeps "a=b" as its value. Arguments without the leading
        // "--" are not split.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) {
                error = fmt::format("option {} needs a value", arg);
                return false;
            }
            // Advancing i consumes the next argument, so the loop doesn't read it as an option. It
            // is taken even when it looks like one: in "--frames --headless" the value is
            // "--headless", which then fails as a frame count.
            value = args[++i];
            return true;
        };
        auto needsNoValue = [&]() -> bool {
            // Refuses forms such as "--headless=1" instead of ignoring the value.
            if (!inlineValue) return true;
            error = fmt::format("option {} takes no value", arg);
            return false;
        };
        long long n = 0;
        if (arg == "--headless") {
            if (!needsNoValue()) return false;
            out.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            if (!needsNoValue()) return false;
            // Parsing goes on after help, so a bad argument later in the line still makes Parse
            // fail.
            out.help = true;
        } else if (arg == "--frames") {
            if (!takeValue()) return false;
            // Zero is accepted, but -1, the default for running until quit, can't be given
            // explicitly.
            if (!ParseInt(value, 0, std::numeric_limits<int>::max(), n)) {
                error = fmt::format("--frames: \"{}\" is not a frame count", value);
                return false;
            }
            out.frames = static_cast<int>(n);
        } else if (arg == "--seed") {
            if (!takeValue()) return false;
            if (!ParseInt(value, 0, std::numeric_limits<uint32_t>::max(), n)) {
                error = fmt::format("--seed: \"{}\" is not a number from 0 to 4294967295", value);
                return false;
            }
            // Zero is a valid seed, so a separate flag tells a given seed from the default.
            out.hasSeed = true;
            out.seed = static_cast<uint32_t>(n);
        } else if (arg == "--clock") {
            if (!takeValue()) return false;
            if (!Clock::TryParseTime(value, out.clockUtcTicks)) {
                error = fmt::format("--clock: \"{}\" is not an ISO-8601 time or Unix seconds", value);
                return false;
            }
            out.hasClock = true;
        } else if (arg == "--from-notification") {
            if (!takeValue()) return false;
            // Negative ids are valid too, which leaves no spare number to mean "none";
            // hasNotification carries that instead.
            if (!ParseInt(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n)) {
                error = fmt::format("--from-notification: \"{}\" is not a notification id", value);
                return false;
            }
            out.hasNotification = true;
            out.fromNotification = static_cast<int>(n);
        } else if (arg == "--size") {
            if (!takeValue()) return false;
            if (!ParseSize(value, out.width, out.height)) {
                error = fmt::format("--size: \"{}\" is not WxH (16 to 16384 each)", value);
                return false;
            }
        } else if (arg == "--data-dir" || arg == "--assets" || arg == "--screenshot" || arg == "--input" ||
                   arg == "--dump-scene") {
            if (!takeValue()) return false;
            // takeValue accepts an inline value without looking at it, so "--assets=" arrives here
            // empty. An empty argument after the option is refused in the same way.
            if (value.empty()) {
                error = fmt::format("option {} needs a value", arg);
                return false;
            }
            // The last arm catches whatever is left, which is "--dump-scene" now. Another name
            // added to the condition above needs its own arm, or its value would land in
            // dumpScene.
            std::string* field = arg == "--data-dir"     ? &out.dataDir
                                 : arg == "--assets"     ? &out.assets
                                 : arg == "--screenshot" ? &out.screenshot
                                 : arg == "--input"      ? &out.input
                                                         : &out.dumpScene;
            *field = value;
        } else {
            // Quotes args[i] rather than arg, so the message shows the argument as typed,
            // including an inline value.
            error = fmt::format("unknown option \"{}\"", args[i]);
            return false;
        }
    }
    return true;
}

}  // namespace engine
