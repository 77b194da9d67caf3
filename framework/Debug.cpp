/*
 * Composes log lines and sends them to the run's file, to a bounded list in memory and to the
 * engine log. The public operations hand their message or items to WriteLog, which opens the file
 * on a run's first line, composes the text and stores it; they then pass the bare message or item
 * texts to the engine log. The file handle, its path and the kept lines live in one static Run,
 * which ResetRun replaces. The Dump functions turn structured values into indented text by calling
 * each other recursively.
 */
#include "framework/Debug.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/Paths.h"
#include "framework/LogContext.h"

namespace Vornalis {

bool Debug::bWrite = true;

namespace {

struct Run {
    // Separate from the file pointer: it stays true after a failed open, so later lines do not try
    // again.
    bool started = false;
    std::string path;
    std::FILE* file = nullptr;
    std::deque<std::string> lines;
};

std::string PersistentFolder() {
    return engine::Paths::PersistentFolder();
}
std::int64_t NowTicks() {
    return engine::Clock::NowTicks();
}

Run& CurrentRun() {
    // A function-local static is built on first use, so logging also works from the initialisers
    // of other static objects.
    static Run run;
    return run;
}

std::string Indent(int level) {
    return std::string(static_cast<size_t>(level) * 4, ' ');
}

// Declared ahead because DumpBlock calls these and they call DumpBlock again for nested values.
void DumpFields(std::string& out, const std::vector<LogField>& fields, int level);
void DumpElements(std::string& out, const std::vector<LogValue>& elements, int level);
void DumpEntries(std::string& out, const std::vector<LogField>& entries, int level);

bool IsContainer(LogValue::Kind kind) {
    return kind == LogValue::Kind::Array || kind == LogValue::Kind::List ||
           kind == LogValue::Kind::Dictionary;
}

// A List of three elements gives " (Count:3)"; an Array or a Structured value gets no suffix.
std::string CountSuffix(const LogValue& v) {
    if (v.kind == LogValue::Kind::List) return fmt::format(" (Count:{})", v.elements.size());
    if (v.kind == LogValue::Kind::Dictionary) return fmt::format(" (Count:{})", v.fields.size());
    return {};
}

// The braces and the inner lines of a structured value or a container, the inner lines one level deeper.
void DumpBlock(std::string& out, const LogValue& v, int level) {
    out += Indent(level) + "{\n";
    switch (v.kind) {
        case LogValue::Kind::Structured:
            DumpFields(out, v.fields, level + 1);
            break;
        case LogValue::Kind::Array:
        case LogValue::Kind::List:
            DumpElements(out, v.elements, level + 1);
            break;
        case LogValue::Kind::Dictionary:
            DumpEntries(out, v.fields, level + 1);
            break;
        default:
            break;
    }
    out += Indent(level) + "}\n";
}

void DumpFields(std::string& out, const std::vector<LogField>& fields, int level) {
    for (const LogField& f : fields) {
        const LogValue& v = f.value;
        // The kind is Null here, so only the declared kind can still tell a container from another
        // value.
        if (v.kind == LogValue::Kind::Null) {
            // A missing container writes nothing; a missing structured value says so.
            if (!IsContainer(v.declaredKind))
                out += fmt::format("{}({}){}=null\n", Indent(level), f.typeName, f.name);
            continue;
        }
        if (v.kind == LogValue::Kind::Plain) {
            out += fmt::format("{}({}){}={}\n", Indent(level), f.typeName, f.name, v.text);
            continue;
        }
        // The header line and the braces share this level, and DumpBlock puts the contents one
        // level, or four spaces, deeper.
        out += fmt::format("{}({}){}{}\n", Indent(level), f.typeName, f.name, CountSuffix(v));
        DumpBlock(out, v, level);
    }
}

// The label is an element's index or an entry's name. Unlike DumpFields, a null is written
// whatever its declared kind, so each index or entry name appears in the dump.
void DumpItem(std::string& out, const std::string& label, const LogValue& v, int level) {
    if (v.kind == LogValue::Kind::Null) {
        out += fmt::format("{}(null)[{}]=null\n", Indent(level), label);
    } else if (v.kind == LogValue::Kind::Plain) {
        out += fmt::format("{}({})[{}]={}\n", Indent(level), v.typeName, label, v.text);
    } else {
        out += fmt::format("{}({})[{}]{}\n", Indent(level), v.typeName, label, CountSuffix(v));
        DumpBlock(out, v, level);
    }
}

void DumpElements(std::string& out, const std::vector<LogValue>& elements, int level) {
    for (size_t i = 0; i < elements.size(); ++i)
        DumpItem(out, std::to_string(i), elements[i], level);
}

void DumpEntries(std::string& out, const std::vector<LogField>& entries, int level) {
    for (const LogField& e : entries)
        DumpItem(out, e.name, e.value, level);
}

void OpenRunFile(Run& run) {
    // Set before the attempt, so a folder that cannot be written costs one warning per run and not
    // one per line.
    run.started = true;
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(PersistentFolder()) / "Log";
    // The error code overload does not throw for file system errors; a folder that could not be
    // made shows up as a failed open below.
    std::filesystem::create_directories(folder, ec);
    std::string path = (folder / Debug::FileName(NowTicks())).string();
    // "x": a new file only; an existing one of the same name is left alone.
    run.file = std::fopen(path.c_str(), "wx");
    if (!run.file) {
        // Goes straight to the engine log, since Debug::LogWarning would come back into WriteLog.
        engine::Log::Warning("Log file could not be made: " + path);
        return;
    }
    run.path = path;
}

// Memory is filled before the file is tried, so the kept lines are complete even when no file is
// open.
void WriteLog(std::string_view message, const std::vector<LogValue>& items, const Debug::Caller& caller) {
    Run& run = CurrentRun();
    if (!run.started) OpenRunFile(run);
    std::string line =
        Debug::ComposeLine(NowTicks(), Debug::CallerName(caller.function_name()), message, items);
    run.lines.push_back(line);
    // The oldest line goes first: adding a 101st line drops the first and leaves 100.
    while (run.lines.size() > static_cast<size_t>(Debug::MAX_LOG_LINE))
        run.lines.pop_front();
    if (run.file) {
        // Flushing after each line hands it to the system at once, so it is not left in the buffer
        // if the program ends abruptly. A short write or a failed flush closes the file, and the
        // rest of the run is kept in memory only.
        if (std::fwrite(line.data(), 1, line.size(), run.file) != line.size() || std::fflush(run.file) != 0) {
            std::fclose(run.file);
            run.file = nullptr;
            engine::Log::Warning("Log file could not be written: " + run.path);
        }
    }
}

// Each item is preceded by a separator, the first one too: a plain "a" and a null give ", a,
// null".
std::string ItemsText(const std::vector<LogValue>& items) {
    std::string text;
    for (const LogValue& v : items)
        text += ", " + (v.kind == LogValue::Kind::Null ? std::string("null") : v.text);
    return text;
}

}  // namespace

void Debug::Log(std::string_view message, Caller caller) {
    // When the switch is off the line is dropped everywhere, from the file, the memory list and
    // the engine log.
    if (!bWrite) return;
    WriteLog(message, {}, caller);
    engine::Log::Info(message);
}

void Debug::Log(const std::vector<LogValue>& items, Caller caller) {
    if (!bWrite) return;
    WriteLog({}, items, caller);
    engine::Log::Info(ItemsText(items));
}

void Debug::LogWarning(std::string_view message, Caller caller) {
    if (!bWrite) return;
    WriteLog(message, {}, caller);
    engine::Log::Warning(message);
}

void Debug::LogWarning(const std::vector<LogValue>& items, Caller caller) {
    if (!bWrite) return;
    WriteLog({}, items, caller);
    engine::Log::Warning(ItemsText(items));
}

void Debug::LogError(std::string_view message, Caller caller) {
    WriteLog(message, {}, caller);
    engine::Log::Error(message);
}

void Debug::LogError(const std::vector<LogValue>& items, Caller caller) {
    WriteLog({}, items, caller);
    engine::Log::Error(ItemsText(items));
}

void Debug::LogException(const std::exception& exception, Caller caller) {
    // The text travels as an item and not as the message, so the written line has an empty message
    // column followed by a quoted "String=..." dump.
    WriteLog({}, {LogValue::Plain("String", exception.what())}, caller);
    engine::Log::Error(exception.what());
}

bool Debug::isDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

// A reference to the live list: logging another line while iterating over it invalidates the
// iterators, so copy it first if the loop may log.
const std::deque<std::string>& Debug::logList() {
    return CurrentRun().lines;
}

const std::string& Debug::localFilePath() {
    return CurrentRun().path;
}

void Debug::ResetRun() {
    Run& run = CurrentRun();
    // Run holds a bare file pointer with no destructor, so the file must be closed before the
    // assignment below overwrites it.
    if (run.file) std::fclose(run.file);
    run = Run{};
}

// Example: "void ns::Box<int>::Put(int)" is cut at the '(' and after the blank behind "void",
// leaving "ns::Box<int>::Put". Its parts are "ns", "Box" and "Put", and the result is "Box.Put()".
std::string Debug::CallerName(std::string_view sig) {
    // Drop the template note g++ appends: "... [with T = int]".
    if (size_t with = sig.find(" [with "); with != std::string_view::npos) sig = sig.substr(0, with);
    // The parameter list opens at the first '(' outside angle brackets.
    int depth = 0;
    size_t open = std::string_view::npos;
    for (size_t i = 0; i < sig.size(); ++i) {
        char ch = sig[i];
        if (ch == '<')
            ++depth;
        else if (ch == '>')
            --depth;
        else if (ch == '(' && depth == 0) {
            open = i;
            break;
        }
    }
    if (open == std::string_view::npos) return std::string(sig) + "()";
    // The qualified name starts after the last blank outside angle brackets.
    size_t start = 0;
    depth = 0;
    // Scanning backwards, '>' opens a bracket pair and '<' closes it. The decrement inside the
    // test lets the loop reach index 0 without the unsigned index wrapping in the body. With no
    // return type in front, start stays 0.
    for (size_t i = open; i-- > 0;) {
        char ch = sig[i];
        if (ch == '>')
            ++depth;
        else if (ch == '<')
            --depth;
        else if ((ch == ' ' || ch == '*' || ch == '&') && depth == 0) {
            start = i + 1;
            break;
        }
    }
    std::string_view qualified = sig.substr(start, open - start);
    // Split on "::" outside angle brackets; keep the last two parts, without template arguments.
    std::vector<std::string> parts;
    std::string part;
    depth = 0;
    for (size_t i = 0; i < qualified.size(); ++i) {
        char ch = qualified[i];
        if (ch == '<') {
            ++depth;
            continue;
        }
        if (ch == '>') {
            --depth;
            continue;
        }
        // Text inside angle brackets is skipped, so a "::" within a template argument does not
        // split the name.
        if (depth > 0) continue;
        if (ch == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
            parts.push_back(part);
            part.clear();
            ++i;
            continue;
        }
        part += ch;
    }
    parts.push_back(part);
    std::string method = parts.back();
    // A free function has a single part and so an empty type: "int main()" becomes ".main()".
    std::string type = parts.size() >= 2 ? parts[parts.size() - 2] : std::string();
    return fmt::format("{}.{}()", type, method);
}

// Negative ticks count as zero. Fields are padded with zeros, so 7 milliseconds read ".007", and
// the closing comma already separates the stamp from the caller name.
std::string Debug::FormatStamp(std::int64_t localTicks) {
    engine::DateTimeFields c = engine::Clock::ToFields(localTicks < 0 ? 0 : localTicks);
    return fmt::format("{:04}/{:02}/{:02},{:02}:{:02}:{:02}.{:03},", c.year, c.month, c.day, c.hour, c.minute,
                       c.second, c.millisecond);
}

// The name is exact to the second only, so a second run begun within the same second gets the same
// name and its exclusive open fails.
std::string Debug::FileName(std::int64_t localTicks) {
    engine::DateTimeFields c = engine::Clock::ToFields(localTicks < 0 ? 0 : localTicks);
    return fmt::format("{:04}{:02}{:02}_{:02}{:02}{:02}_Vornalis.txt", c.year, c.month, c.day, c.hour,
                       c.minute, c.second);
}

std::string Debug::DumpContext(const std::vector<LogValue>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        const LogValue& v = items[i];
        switch (v.kind) {
            case LogValue::Kind::Null:
                // A null item is reported by its position in the list.
                out += fmt::format("parameter[{}]이 null입니다\n", i);
                break;
            case LogValue::Kind::Plain:
                out += fmt::format("{}={}\n", v.typeName, v.text);
                break;
            default:
                out += v.typeName + CountSuffix(v) + "\n";
                DumpBlock(out, v, 0);
                break;
        }
    }
    return out;
}

// A message "hi" without items gives the stamp, "Type.Method(),hi" and the line end. Items add one
// more column, in quotes because the dump spans several lines.
std::string Debug::ComposeLine(std::int64_t localTicks, std::string_view callerName, std::string_view message,
                               const std::vector<LogValue>& items) {
    std::string line = FormatStamp(localTicks);
    line += callerName;
    line += ',';
    line += message;
    if (!items.empty()) {
        line += ",\"";
        line += DumpContext(items);
        line += '"';
    }
    line += "\r\n";
    return line;
}

}  // namespace Vornalis
