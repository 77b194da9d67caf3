#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace Vornalis {

struct LogValue;

// The framework's log: every line goes to the run's log file in the persistent folder, to the last
// lines kept in memory, and then to the engine log. The caller's type and method are taken from the
// call site.
class Debug {
  public:
    using Caller = std::source_location;

    static constexpr int MAX_LOG_LINE = 100;

    // Switch for the info and warning operations; errors are always written.
    static bool bWrite;

    static void Log(std::string_view message, Caller caller = Caller::current());
    static void Log(const std::vector<LogValue>& items, Caller caller = Caller::current());
    static void LogWarning(std::string_view message, Caller caller = Caller::current());
    static void LogWarning(const std::vector<LogValue>& items, Caller caller = Caller::current());
    static void LogError(std::string_view message, Caller caller = Caller::current());
    static void LogError(const std::vector<LogValue>& items, Caller caller = Caller::current());
    static void LogException(const std::exception& exception, Caller caller = Caller::current());
    static void RecordCustomException(std::string_view strMessage_) {}

    static bool isDebugBuild();
    // The last lines written, oldest first, each with its line end.
    static const std::deque<std::string>& logList();
    // The current run's log file; empty while no file is open.
    static const std::string& localFilePath();

    // Forgets the run: the file is closed and the kept lines dropped, so the next line opens a new file.
    static void ResetRun();

    // "Type.Method()" from a compiler function signature.
    static std::string CallerName(std::string_view functionSignature);
    // "yyyy/MM/dd,HH:mm:ss.fff," of local-time ticks.
    static std::string FormatStamp(std::int64_t localTicks);
    // "yyyyMMdd_HHmmss_Vornalis.txt" of local-time ticks.
    static std::string FileName(std::int64_t localTicks);
    static std::string DumpContext(const std::vector<LogValue>& items);
    static std::string ComposeLine(std::int64_t localTicks, std::string_view callerName,
                                   std::string_view message, const std::vector<LogValue>& items);
};

}  // namespace Vornalis
