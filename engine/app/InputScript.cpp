/*
 * Turns the text of an input script into a list of ScriptCommand values. Load reads the file under
 * a size limit and hands its text to Parse, which checks each line against the kCommands table and
 * appends one command per line that holds words. Both report failure by returning false with a
 * message in error, and script text or paths quoted there go through Echo first. After a failed
 * Parse, out still holds the commands read before the bad line, so the result must be checked
 * before out is used.
 */
#include "engine/app/InputScript.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string_view>

namespace engine {

namespace {

struct CommandShape {
    const char* name;
    ScriptCommandKind kind;
    const char* args;  // one letter per argument: f float pixel, i cell index, n frame count, s word
};

// Parse takes both the argument count and the argument types from the letters. The letters may
// hold at most three f and four i, because Parse collects them in arrays of that size.
constexpr CommandShape kCommands[] = {
    {"down", ScriptCommandKind::Down, "ff"},
    {"move", ScriptCommandKind::Move, "ff"},
    {"up", ScriptCommandKind::Up, "ff"},
    {"tap", ScriptCommandKind::Tap, "ff"},
    {"tap-ui", ScriptCommandKind::TapUi, "s"},
    {"tap-cell", ScriptCommandKind::TapCell, "ii"},
    {"drag-cell", ScriptCommandKind::DragCell, "iiiin"},
    {"wheel", ScriptCommandKind::Wheel, "fff"},
    {"key", ScriptCommandKind::Key, "s"},
    {"pause", ScriptCommandKind::Pause, ""},
    {"resume", ScriptCommandKind::Resume, ""},
    {"answer", ScriptCommandKind::Answer, "s"},
    {"screenshot", ScriptCommandKind::Screenshot, "s"},
};

constexpr const char* kKeys[] = {"escape"};

// The whole word must be a number: for "12px" from_chars stops at the p, so the end test fails,
// although out has already been set to 12. A leading plus sign is refused as well.
bool ToInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Only finite numbers are positions.
bool ToFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also accepts words such as "inf" and "nan", which is why the result is tested for
    // being finite.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// A line as it may be shown in a message: cut, with anything unprintable escaped.
std::string Echo(std::string_view raw) {
    std::string shown;
    // The cut counts raw bytes before escaping, so the shown text can be longer than the limit:
    // one control byte 0x01 becomes the four characters \x01.
    const size_t shownLength = std::min(raw.size(), InputScript::kMaxEchoedChars);
    for (size_t i = 0; i < shownLength; ++i) {
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        if (c == '\\')
            shown += "\\\\";
        else if (c == '"')
            shown += "\\\"";
        else if (c < 0x20 || c >= 0x7f)
            shown += fmt::format("\\x{:02x}", c);
        else
            shown += static_cast<char>(c);
    }
    if (raw.size() > shownLength) shown += fmt::format("... ({} more bytes)", raw.size() - shownLength);
    return shown;
}

}  // namespace

bool InputScript::Parse(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Captures lineNo and raw by reference, so each message speaks of the line being read at the
    // moment of failure. It returns false so that callers can write return fail(...).
    auto fail = [&](const std::string& what) {
        error = fmt::format("input script line {}: {}: \"{}\"", lineNo, what, Echo(raw));
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // Tested before anything is stripped, so comment text and a trailing carriage return count
        // towards the limit.
        if (raw.size() > kMaxLineChars)
            return fail(fmt::format("the line is longer than {} characters", kMaxLineChars));
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // A '#' starts a comment anywhere, even inside a word: "0 tap-ui A#1" asks for "A".
        // Without one, find gives npos and substr keeps the whole line.
        std::string body = raw.substr(0, raw.find('#'));
        std::istringstream words(body);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        // Blank and comment-only lines yield no command but were already counted, so line numbers
        // match the file.
        if (w.empty()) continue;
        // A fresh command for each line, so fields that its kind does not use keep their defaults.
        ScriptCommand cmd;
        cmd.line = lineNo;
        if (!ToInt(w[0], cmd.delay) || cmd.delay < 0) return fail("the line must start with a frame count");
        if (w.size() < 2) return fail("a command is missing");
        const CommandShape* shape = nullptr;
        for (const auto& c : kCommands)
            if (w[1] == c.name) shape = &c;
        if (!shape) return fail(fmt::format("unknown command \"{}\"", Echo(w[1])));
        cmd.kind = shape->kind;
        std::string letters = shape->args;
        // The subtraction cannot wrap below zero, since lines with fewer than two words were
        // refused above.
        if (w.size() - 2 != letters.size())
            return fail(
                fmt::format("{} takes {} argument(s), not {}", shape->name, letters.size(), w.size() - 2));
        // Arguments are gathered by type in the order written, then copied to fields. "10
        // drag-cell 1 2 3 4 30" gives delay 10, ints {1, 2, 3, 4} for the two cells, and frames
        // 30.
        float floats[3] = {0, 0, 0};
        int ints[4] = {0, 0, 0, 0};
        int nf = 0, ni = 0;
        for (size_t k = 0; k < letters.size(); ++k) {
            const std::string& a = w[k + 2];
            switch (letters[k]) {
                case 'f':
                    // nf has already been advanced when the message is built: it is 1 or 2 for the
                    // coordinates and 3 for the third number of wheel, which selects the other
                    // wording.
                    if (!ToFloat(a, floats[nf++]))
                        return fail(fmt::format("\"{}\" is not {}", Echo(a),
                                                nf <= 2 ? "a pixel position" : "a number of wheel steps"));
                    break;
                case 'i':
                    if (!ToInt(a, ints[ni++]))
                        return fail(fmt::format("\"{}\" is not a cell index", Echo(a)));
                    break;
                case 'n':
                    if (!ToInt(a, cmd.frames) || cmd.frames < 0)
                        return fail(fmt::format("\"{}\" is not a frame count", Echo(a)));
                    break;
                // Letter s: the word is kept as it stands. Words are split at whitespace, so a
                // name or file name containing a space cannot be written in a script.
                default:
                    cmd.text = a;
                    break;
            }
        }
        cmd.x = floats[0];
        cmd.y = floats[1];
        cmd.steps = floats[2];
        cmd.cellX = ints[0];
        cmd.cellY = ints[1];
        cmd.cellX2 = ints[2];
        cmd.cellY2 = ints[3];
        if (cmd.kind == ScriptCommandKind::Answer) {
            if (cmd.text != "ok" && cmd.text != "cancel") return fail("answer must be ok or cancel");
            cmd.ok = cmd.text == "ok";
        }
        // Unknown keys are refused here because the runner does not look at the key's name when it
        // plays the command.
        if (cmd.kind == ScriptCommandKind::Key) {
            bool known = false;
            for (const char* k : kKeys)
                known = known || cmd.text == k;
            if (!known) return fail(fmt::format("unknown key \"{}\"", Echo(cmd.text)));
        }
        out.push_back(std::move(cmd));
    }
    return true;
}

bool InputScript::Load(const std::string& path, std::vector<ScriptCommand>& out, std::string& error) {
    // Built before the system calls, so nothing runs between a failing open and the reading of
    // errno.
    const std::string shownPath = Echo(path);
    // Non-blocking: opening a pipe with no writer, or reading a terminal, must not wait.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = fmt::format("input script \"{}\" cannot be read: {}", shownPath, std::strerror(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        error = fmt::format("input script \"{}\" is a folder, not a file", shownPath);
        return false;
    }
    // Character devices pass this test; the read loop deals with them, ending at end of file, at a
    // read error or at the size limit.
    if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || S_ISBLK(st.st_mode)) {
        ::close(fd);
        error = fmt::format("input script \"{}\" is not a regular file", shownPath);
        return false;
    }
    // Read at most one byte past the limit, so an endless source (a device, a pipe) ends at once.
    std::string text;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal arriving during the read is no failure; the read is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first because close may overwrite errno.
            const int err = errno;
            ::close(fd);
            error = fmt::format("input script \"{}\" cannot be read: {}", shownPath, std::strerror(err));
            return false;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        // The comparison is strict, so a script of exactly 1048576 bytes is accepted.
        if (text.size() > kMaxScriptBytes) {
            ::close(fd);
            error = fmt::format("input script \"{}\" is larger than {} bytes", shownPath, kMaxScriptBytes);
            return false;
        }
    }
    ::close(fd);
    // Only here is out touched: when the file cannot be read, the caller's list keeps its former
    // content.
    return Parse(text, out, error);
}

}  // namespace engine
