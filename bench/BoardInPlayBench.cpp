// Frame cost of the shipped board in play: the game started headless from its packaged content, Play
// pressed, the lobby shown with the starting saves; simulated and drawn each frame, idle and while the
// board camera pans. Reported against the 16.7 ms budget.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BudgetReporter.h"
#include "board/Camp.h"
#include "board/engine/CampEngine.h"
#include "content/GameContent.h"
#include "data/Loader.h"
#include "data/Static.h"
#include "engine/app/AppHooks.h"
#include "engine/app/CommandLine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/Services.h"
#include "engine/storage/Paths.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

#include <unistd.h>

namespace {

using namespace engine;

constexpr double kStep = 1.0 / 60.0;

// The game up to the lobby after Play, in a fresh persistent folder.
struct BoardInPlay {
    World world;
    HeadlessBackend backend;
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<EventSystem> events;
    std::filesystem::path folder;
    bool ok = false;

    BoardInPlay() {
        folder = std::filesystem::temp_directory_path() / ("tessaline-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        Paths::SetPersistentFolder(folder.string());
        if (!backend.Open(540, 960)) return;
        TweenManager::AttachTo(world);
        Input::SetScreenSize(540, 960);
        Services::Device().SetScreenSize(540, 960);
        render = std::make_unique<RenderSystem>(world, backend);
        events = std::make_unique<EventSystem>(world);
        GameContent::Install();
        AppHooks::GameStart start;
        if (!AppHooks::TryGetGameStart(start)) return;
        AppOptions options;
        options.headless = true;
        start(options);
        // Until the title screen offers Play, then Play, then a second for the lobby to settle.
        for (int i = 0; i < 1200 && CampEngine::Active() == nullptr; ++i) {
            world.Step(kStep);
            Loader* loader = Loader::HasInstance() ? Loader::Instance() : nullptr;
            Button* play = loader ? loader->btnPlay.Get() : nullptr;
            if (play && play->gameObject()->activeInHierarchy()) loader->OnClickBtnPlay();
        }
        for (int i = 0; i < 60; ++i)
            world.Step(kStep);
        ok = CampEngine::Active() != nullptr && CampEngine::Active()->camp() != nullptr;
    }
    ~BoardInPlay() {
        render.reset();
        events.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

void RunFrames(benchmark::State& state, bool panning) {
    Log::SetQuiet(true);
    BoardInPlay game;
    if (!game.ok) {
        state.SkipWithError("the lobby did not open");
        return;
    }
    Camera* camera = CampEngine::Active()->worldCamera.Get();
    const Vector3 home = camera->transform()->position();
    int frame = 0;
    for (auto _ : state) {
        if (panning) {
            // Back and forth across about two screens of the board.
            const float t = static_cast<float>(frame) / 120.0f;
            camera->transform()->SetPosition(
                {home.x + 2.5f * std::sin(t), home.y + 1.5f * std::sin(t * 0.7f), home.z});
        }
        game.world.Step(kStep);
        ++frame;
    }
    state.counters["cells"] =
        static_cast<double>(CampEngine::Active()->camp()->Width() * CampEngine::Active()->camp()->Height());
    state.counters["draw_calls"] = game.render->lastDrawCalls();
}

void BM_BoardIdle(benchmark::State& state) {
    RunFrames(state, false);
}
void BM_BoardPanning(benchmark::State& state) {
    RunFrames(state, true);
}

BENCHMARK(BM_BoardIdle)->Name("BoardInPlay/idle")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardPanning)->Name("BoardInPlay/panning")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunAgainstBudget(argc, argv);
}
