/*
 * Records SIGINT and SIGTERM in a flag and runs a thread that polls it, ending the process if the
 * quit takes too long. The frame loop reads Signalled, then calls Acknowledge, which extends the
 * limit, and StandDown, which ends the watching.
 */
#include "engine/app/SignalWatchdog.h"

#include <unistd.h>

#include <chrono>
#include <string>

namespace engine {

namespace {

// A signal handler may do very little; storing to this type is allowed.
volatile std::sig_atomic_t gSignal = 0;

}  // namespace

SignalWatchdog::SignalWatchdog() {
    gSignal = 0;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    thread_ = std::thread([this] { Watch(); });
}

SignalWatchdog::~SignalWatchdog() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

bool SignalWatchdog::Signalled() {
    return gSignal != 0;
}

void SignalWatchdog::Acknowledge() {
    acknowledged_ = true;
}

void SignalWatchdog::StandDown() {
    stop_ = true;
}

void SignalWatchdog::OnSignal(int number) {
    gSignal = number;
}

void SignalWatchdog::Watch() {
    using Clock = std::chrono::steady_clock;
    constexpr auto kPoll = std::chrono::milliseconds(10);
    Clock::time_point since{};
    while (!stop_) {
        std::this_thread::sleep_for(kPoll);
        if (gSignal == 0) continue;
        // Set once, so both limits run from the poll that first saw the signal, not from the
        // acknowledgement.
        if (since == Clock::time_point{}) since = Clock::now();
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since);
        const bool late = acknowledged_ ? waited.count() >= kQuitMillis : waited.count() >= kNoticeMillis;
        if (!late) continue;
        // SIGTERM is 15 on Linux, giving exit code 143.
        const int number = gSignal;
        const std::string line =
            "[App] the quit did not end in time after signal " + std::to_string(number) + "; ending now\n";
        // The main thread may hold the log's lock: a plain write.
        [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
        ::_exit(128 + number);
    }
}

}  // namespace engine
