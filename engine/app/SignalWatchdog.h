#pragma once

#include <atomic>
#include <csignal>
#include <thread>

namespace engine {

// SIGINT and SIGTERM ask the frame loop to quit normally. When the loop does not see the request within
// half a second (a frame that overruns), or the quit has not written its files a second after the signal,
// the process ends at once with 128 + the signal's number; every save is written atomically, so none is
// torn.
class SignalWatchdog {
  public:
    SignalWatchdog();
    ~SignalWatchdog();
    SignalWatchdog(const SignalWatchdog&) = delete;
    SignalWatchdog& operator=(const SignalWatchdog&) = delete;

    // True once a signal asked to quit.
    static bool Signalled();
    // The frame loop saw the request and is quitting.
    void Acknowledge();
    // The quit has written everything: what is left (freeing the world) needs no watching.
    void StandDown();

    // Room for the quit's saves on a loaded machine; a sanitizer build runs several times slower.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr int kNoticeMillis = 2000;
    static constexpr int kQuitMillis = 6000;
#else
    static constexpr int kNoticeMillis = 500;
    static constexpr int kQuitMillis = 2000;
#endif

  private:
    static void OnSignal(int number);
    void Watch();

    std::atomic<bool> acknowledged_{false};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace engine
