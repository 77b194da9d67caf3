// Start-up in a window: the shipped game (build/tessaline) launched as a player would, from the launch to
// the title's Play button shown (its log line "Loader Completed!!!", written in the frame that shows it),
// against the waits the title must hold (1 s, then two frames). Counter "ratio" is launch to Play over those
// waits (the goal is at most 1.05); "ms" the time itself. Needs a display (run it under xvfb-run -a); each
// iteration is a fresh process in a fresh persistent folder, so --benchmark_repetitions repeats launches.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BudgetReporter.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMandatedSeconds = 1.0 + 2.0 / 60.0;
constexpr const char* kShownLine = "Loader Completed!!!";

std::filesystem::path GameBeside() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "tessaline";
}

// Launches the game with its standard error on a pipe; the child's id, or -1.
pid_t Launch(const std::filesystem::path& game, const std::string& dataDir, int& errFd) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args{game.string(), "--data-dir", dataDir};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    errFd = fds[0];
    return pid;
}

// Reads the child's log until the line shows up, the child ends or the time runs out.
bool AwaitLine(int fd, Clock::time_point deadline) {
    std::string seen;
    char buffer[4096];
    while (Clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (poll(&p, 1, static_cast<int>(std::max<long>(1, left.count()))) <= 0) continue;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        seen.append(buffer, static_cast<size_t>(n));
        if (seen.find(kShownLine) != std::string::npos) return true;
        // Only the tail can hold the start of a line still coming.
        if (seen.size() > 2 * sizeof buffer) seen.erase(0, seen.size() - sizeof buffer);
    }
    return false;
}

void BM_WindowLaunchToPlay(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    const std::filesystem::path game = GameBeside();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(game, ec)) {
        state.SkipWithError("no game beside the benchmark");
        return;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tessaline-bench-window-" + std::to_string(getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(folder, ec);
        int errFd = -1;
        const Clock::time_point launch = Clock::now();
        const pid_t pid = Launch(game, folder.string(), errFd);
        if (pid < 0) {
            state.SkipWithError("the game could not be launched");
            break;
        }
        const bool shown = AwaitLine(errFd, launch + std::chrono::seconds(30));
        const double seconds = std::chrono::duration<double>(Clock::now() - launch).count();
        kill(pid, SIGTERM);
        // Its log is drained so that a quit writing to a full pipe cannot stall.
        char sink[4096];
        while (read(errFd, sink, sizeof sink) > 0) {
        }
        close(errFd);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!shown) {
            state.SkipWithError("Play was never shown");
            break;
        }
        state.counters["ms"] = 1000 * seconds;
        state.counters["ratio"] = seconds / kMandatedSeconds;
    }
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_WindowLaunchToPlay)
    ->Name("Startup/window_launch_to_play")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunAgainstBudget(argc, argv, {"ratio", "ms"});
}
