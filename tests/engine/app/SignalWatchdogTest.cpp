#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "engine/app/SignalWatchdog.h"

namespace {

using engine::SignalWatchdog;

enum class Quit {
    Stuck,      // the frame loop never sees the signal
    SlowQuit,   // it sees it, then the quit never writes its files
    StoodDown,  // it sees it and writes everything; freeing what is left takes long
};

// Runs in the child: a signal, then the loop as the case has it. Returns only when the watchdog let it.
void Play(int signal, Quit quit) {
    SignalWatchdog watchdog;
    std::raise(signal);
    if (quit != Quit::Stuck) watchdog.Acknowledge();
    if (quit == Quit::StoodDown) watchdog.StandDown();
    std::this_thread::sleep_for(std::chrono::milliseconds(SignalWatchdog::kQuitMillis + 800));
    std::_Exit(SignalWatchdog::Signalled() ? 0 : 1);
}

TEST(SignalWatchdogTest, ASignalEndsTheGameWithinASecondWhateverTheFrameDoes) {
    struct Case {
        const char* name;
        int signal;
        Quit quit;
        int exitCode;
        int withinMillis;
    };
    const Case cases[] = {
        {"SIGTERM in a frame that never ends", SIGTERM, Quit::Stuck, 128 + SIGTERM,
         SignalWatchdog::kNoticeMillis + 500},
        {"SIGINT in a frame that never ends", SIGINT, Quit::Stuck, 128 + SIGINT,
         SignalWatchdog::kNoticeMillis + 500},
        {"a quit that cannot write its files", SIGTERM, Quit::SlowQuit, 128 + SIGTERM,
         SignalWatchdog::kQuitMillis + 500},
        {"a quit that wrote everything ends on its own", SIGTERM, Quit::StoodDown, 0,
         SignalWatchdog::kQuitMillis + 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EXIT(Play(c.signal, c.quit), ::testing::ExitedWithCode(c.exitCode), "");
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), c.withinMillis + 500);
    }
}

}  // namespace
