// Start-up: from launch to the title's Play button shown, run headless at 60 frames a second of real
// time, against the waits the title must hold (1 s, then two frames). Counter "ratio" is launch to Play
// over those waits (the goal is at most 1.05); "ms" the time itself. One launch a run: the game's
// singletons live once in a process, so repeat the program rather than the run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "bench/BudgetReporter.h"
#include "content/GameContent.h"
#include "engine/app/AppHooks.h"
#include "engine/app/CommandLine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/Services.h"
#include "engine/storage/Paths.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "scenes/Loader.h"

#include <unistd.h>

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kMandatedSeconds = 1.0 + 2 * kFrame;

void BM_LaunchToPlay(benchmark::State& state) {
    Log::SetQuiet(true);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tessaline-bench-start-" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        Paths::SetPersistentFolder(folder.string());
        const Clock::time_point launch = Clock::now();
        World world;
        HeadlessBackend backend;
        if (!backend.Open(540, 960)) {
            state.SkipWithError("no headless renderer");
            return;
        }
        TweenManager::AttachTo(world);
        Input::SetScreenSize(540, 960);
        Services::Device().SetScreenSize(540, 960);
        RenderSystem render(world, backend);
        EventSystem events(world);
        GameContent::Install();
        AppHooks::GameStart start;
        if (!AppHooks::TryGetGameStart(start)) {
            state.SkipWithError("no game to start");
            return;
        }
        AppOptions options;
        options.headless = true;
        start(options);
        // Frames paced as a display would: each one stepped by the real time since the last.
        Clock::time_point last = launch, next = launch;
        bool shown = false;
        for (int frame = 0; frame < 1200 && !shown; ++frame) {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
            const Clock::time_point now = Clock::now();
            world.Step(std::chrono::duration<double>(now - last).count());
            last = now;
            Loader* loader = Loader::HasInstance() ? Loader::Instance() : nullptr;
            Button* play = loader ? loader->btnPlay.Get() : nullptr;
            shown = play && play->gameObject()->activeInHierarchy();
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - launch).count();
        if (!shown) {
            state.SkipWithError("Play was never shown");
            return;
        }
        state.counters["ms"] = 1000 * seconds;
        state.counters["ratio"] = seconds / kMandatedSeconds;
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_LaunchToPlay)->Name("Startup/launch_to_play")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunAgainstBudget(argc, argv, {"ratio", "ms"});
}
