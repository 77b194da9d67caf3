/*
 * Writes log lines to standard error and hands each one to the registered listeners. One mutex
 * guards both the printing and the listener list; the sinks run after it is released, on the
 * thread that logged. LogCapture is such a listener and stores its lines under a mutex of its own.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct Listener {
    int token;
    Log::Sink sink;
};

std::mutex& LogMutex() {
    // Built on first use, so logging also works from the initializers of globals in other source
    // files.
    static std::mutex m;
    return m;
}

std::vector<Listener>& Listeners() {
    static std::vector<Listener> l;
    return l;
}

std::atomic<bool> quiet{false};
int nextToken = 1;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    std::vector<Listener> snapshot;
    {
        std::lock_guard lock(LogMutex());
        if (!quiet) {
            // The precision bounds the print because a string_view need not end in a null byte.
            // Only the quiet flag stops printing; listeners have no effect on it.
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                         message.data());
        }
        // Sinks are called from a copy, outside the lock, so one may log or change the listener
        // list; the mutex is not recursive and would deadlock.
        snapshot = Listeners();
    }
    for (auto& l : snapshot)
        l.sink(level, message);
}

int Log::AddListener(Sink sink) {
    std::lock_guard lock(LogMutex());
    // Tokens count up from 1, so a token of 0 matches no listener.
    int token = nextToken++;
    Listeners().push_back({token, std::move(sink)});
    return token;
}

void Log::RemoveListener(int token) {
    std::lock_guard lock(LogMutex());
    auto& l = Listeners();
    std::erase_if(l, [token](const Listener& x) { return x.token == token; });
}

void Log::SetQuiet(bool q) {
    quiet = q;
}

LogCapture::LogCapture() {
    // The sink keeps a pointer to this object, which is why the destructor must remove it.
    token_ = Log::AddListener([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveListener(token_);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& line : lines_)
        if (line.level == level) ++n;
    return n;
}

}  // namespace engine
